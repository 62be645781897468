#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <QLocale>
#include <QString>

#include "analysis/report.h"
#include "recording/memoryimage.h"
#include "recording/timeunits.h"

namespace veltrano {

enum class EventKind { OverVoltage, UnderVoltage, OverTemperature, UnderTemperature };
// The kind's Dutch word, as the exports and the batch tool's JSON write it.
const char* eventKindWord(EventKind kind);

// Limits and time filters of one run, as read from the filter inputs.
struct Limits {
    long double overVoltage = 0;
    long double underVoltage = 0;
    long double overTemperature = 0;
    long double underTemperature = 0;
    long double voltageTimeFilter = 0;                                       // in the unit below
    long double temperatureTimeFilter = 0;                                   // in the unit below
    int voltageFilterUnitSeconds = kFilterUnits[kInitialFilterUnit].seconds; // per filter unit
    int temperatureFilterUnitSeconds = kFilterUnits[kInitialFilterUnit].seconds;
};

// The chart's event list: the start and end of event n in entry n, in the run's time unit,
// and its kind; an entry of two zeros holds no event.
struct EventList {
    static constexpr int kCapacity = 10'000; // entries 1..9,999 hold events
    CBuffer<long double> start;
    CBuffer<long double> end;
    CBuffer<std::uint8_t> kind; // EventKind of entry n

    // Made by the first recreate(), which every run calls before it writes: a list made only
    // to be swapped away costs nothing.
    void recreate();
    void put(std::int32_t n, long double eventStart, long double eventEnd, EventKind eventKind) {
        start[n] = eventStart;
        end[n] = eventEnd;
        kind[n] = std::uint8_t(eventKind);
        highestEntry_ = std::max(highestEntry_, n);
    }
    bool isEmpty(int n) const { return start[n] == 0 && end[n] == 0; }

private:
    std::int32_t highestEntry_ = 0; // entries past it were never written
};

// Where every minimum starts (the statistics', an under-voltage's or under-temperature's
// extreme, a cross group's): above any value a sample can have, so that the first sample
// replaces it. A minimum of no samples stays at it, and the report then states it ("Min
// spanning\t200 Volt").
inline constexpr double kUnsetMinimum = 200;

// Values gathered for the other quantity while an event is in progress.
struct CrossGroup {
    double sum = 0;
    std::int32_t count = 0;
    double max = 0;
    double min = kUnsetMinimum;
};

struct KindState {
    bool active = false;
    std::int32_t counter = 0;
    double sum = 0;
    double duration = 0; // set when the event closes
    double average = 0;  // set when the event closes
    double interval = 0; // in force at the last outside sample
    double moment = 0;
    double extreme = 0;
    std::int32_t ordinal = 0;
};

struct ClosedEvent {
    EventKind kind;
    std::int32_t number;
    std::int32_t ordinal;
    double moment; // seconds
    double duration;
    double average;
    double extreme;
    CrossGroup cross;
};

// Where an event lies in the run's time unit, as the event list holds it.
inline long double startInUnit(const ClosedEvent& e, int secondsPerUnit) {
    return static_cast<long double>(e.moment) / secondsPerUnit;
}
inline long double endInUnit(const ClosedEvent& e, int secondsPerUnit) {
    return (static_cast<long double>(e.moment) + e.duration) / secondsPerUnit;
}

// The words of an event's duration, in the user's language.
struct DurationWords {
    QString days, hours, minutes, seconds;
    static DurationWords current();
};

// An event's duration as its report block gives it: "2 dagen 3 uren 4 minuten 5 seconden ".
QString durationText(double seconds, const DurationWords& words);
// The same, looking the words up on each call.
QString durationText(double seconds);

// The fixed texts of the event blocks in the user's language, looked up once per run: a run
// writes thousands of blocks.
struct EventBlockTexts {
    struct Kind {
        QString ordinal, moment, duration, average, extreme, unit;
    };
    // The other quantity during an event.
    struct Cross {
        QString average, highest, lowest, unit;
    };
    std::array<Kind, 4> kinds; // by EventKind
    Cross temperatures;        // during a voltage event
    Cross voltages;            // during a temperature event
    QString number;
    DurationWords duration;
    static EventBlockTexts current();
};

// Writes the block of every reported event into the report, with its colours.
class EventBlockWriter {
public:
    EventBlockWriter(Report& report, const Limits& limits, const QLocale& locale,
                     int secondsPerUnit, const QString& unitWord)
        : report_(report), limits_(limits), locale_(locale), secondsPerUnit_(secondsPerUnit),
          unitWord_(unitWord), texts_(EventBlockTexts::current()) {}
    void write(const ClosedEvent& e);
    // Events are still numbered and kept by the detector, but get no text in the report.
    void leaveOutBlocks() { blocks_ = false; }

private:
    bool blocks_ = true;
    Report& report_;
    const Limits& limits_;
    QLocale locale_;
    int secondsPerUnit_;
    QString unitWord_;
    EventBlockTexts texts_;
};

// The largest float not above x and the smallest float not below x. For a float v and an
// extended limit L: v > L exactly when v > floorFloat(L), v < L when v < ceilFloat(L).
float floorFloat(long double x);
float ceilFloat(long double x);

// A limit in float form, so that each sample needs float compares only: a float lies above
// the limit exactly when it is above `floor`, below it exactly when it is below `ceil`.
struct FloatLimit {
    float floor;
    float ceil;
    explicit FloatLimit(long double limit) : floor(floorFloat(limit)), ceil(ceilFloat(limit)) {}
};

// The four event kinds with their time filters, numbering and the event list. Every reported
// event is also kept in `reported`, beyond the list's 9,999 entries too.
class EventDetector {
public:
    EventDetector(const Limits& limits, int secondsPerUnit, EventList& list,
                  EventBlockWriter& writer, std::vector<ClosedEvent>& reported)
        : limits_(limits), secondsPerUnit_(secondsPerUnit), list_(list), writer_(writer),
          reported_(reported), overVoltageLimit_(limits.overVoltage),
          underVoltageLimit_(limits.underVoltage), overTemperatureLimit_(limits.overTemperature),
          underTemperatureLimit_(limits.underTemperature), dipFloor_(ceilFloat(3.3L)) {
        resetOver(overVoltage_);
        resetUnder(underVoltage_);
        resetOver(overTemperature_);
        resetUnder(underTemperature_);
    }

    // Steps before an accepted voltage is stored: end check, over and under.
    void voltageEvent(float v, double clock, double interval) {
        if ((below(v, overVoltageLimit_) && overVoltage_.active) ||
            (above(v, underVoltageLimit_) && underVoltage_.active)) {
            if (overVoltage_.active)
                close(EventKind::OverVoltage);
            if (underVoltage_.active)
                close(EventKind::UnderVoltage);
        }
        if (above(v, overVoltageLimit_)) {
            if (v > overVoltage_.extreme)
                overVoltage_.extreme = v;
            count(overVoltage_, v, clock, interval);
        }
        if (below(v, underVoltageLimit_)) {
            if (v < underVoltage_.extreme && v >= dipFloor_)
                underVoltage_.extreme = v;
            count(underVoltage_, v, clock, interval);
        }
    }

    // After the voltage is stored: it joins a temperature event in progress.
    void voltageGather(float v) {
        if (overTemperature_.active)
            gather(voltagesDuringTemperature_, v, false);
        if (underTemperature_.active)
            gather(voltagesDuringTemperature_, v, false);
    }

    // A temperature that passed the range gate.
    void temperatureEvent(float t, double clock, double interval) {
        if ((below(t, overTemperatureLimit_) && overTemperature_.active) ||
            (above(t, underTemperatureLimit_) && underTemperature_.active)) {
            if (overTemperature_.active)
                close(EventKind::OverTemperature);
            if (underTemperature_.active)
                close(EventKind::UnderTemperature);
        }
        if (above(t, overTemperatureLimit_)) {
            if (!overTemperature_.active || t > overTemperature_.extreme)
                overTemperature_.extreme = t;
            count(overTemperature_, t, clock, interval);
        }
        if (below(t, underTemperatureLimit_)) {
            if (t < underTemperature_.extreme)
                underTemperature_.extreme = t;
            count(underTemperature_, t, clock, interval);
        }
        if (overVoltage_.active)
            gather(temperaturesDuringVoltage_, t, true);
        if (underVoltage_.active)
            gather(temperaturesDuringVoltage_, t, true);
    }

    // End of a recording: close what is in progress, in the fixed order.
    void closeAll();

    std::int32_t eventCount() const { return eventCount_; }

private:
    static bool above(float value, const FloatLimit& limit) { return value > limit.floor; }
    static bool below(float value, const FloatLimit& limit) { return value < limit.ceil; }

    static void resetOver(KindState& s) { s = KindState{.ordinal = s.ordinal}; }
    static void resetUnder(KindState& s) {
        s = KindState{.extreme = kUnsetMinimum, .ordinal = s.ordinal};
    }

    static void count(KindState& s, float value, double clock, double interval) {
        ++s.counter;
        s.sum += value;
        if (!s.active) {
            s.active = true;
            s.moment = clock;
        }
        // Duration and average follow from these when the event closes: the duration is
        // counter times the interval in force at the last outside sample.
        s.interval = interval;
    }
    static void gather(CrossGroup& g, float value, bool firstReplacesMax) {
        g.sum += value;
        ++g.count;
        if ((firstReplacesMax && g.count == 1) || value > g.max)
            g.max = value;
        if (value < g.min)
            g.min = value;
    }

    void close(EventKind kind);

    const Limits& limits_;
    int secondsPerUnit_;
    EventList& list_;
    EventBlockWriter& writer_;
    std::vector<ClosedEvent>& reported_;
    FloatLimit overVoltageLimit_, underVoltageLimit_;
    FloatLimit overTemperatureLimit_, underTemperatureLimit_;
    // An under-voltage's lowest voltage, as its report block gives it, leaves out samples
    // below 3.3 V (they still count in its duration and average): every report made so far
    // states it so, and the reports must stay byte for byte what they were. With none from
    // 3.3 V up it stays kUnsetMinimum. v >= 3.3 exactly when v >= dipFloor_.
    float dipFloor_;
    KindState overVoltage_, underVoltage_, overTemperature_, underTemperature_;
    CrossGroup temperaturesDuringVoltage_;
    CrossGroup voltagesDuringTemperature_;
    std::int32_t eventCount_ = 0;
};

} // namespace veltrano
