/*
 * Words for each event kind, float bounds of the limits, reuse of the event list, and closing and
 * reporting an event. While a value stays past its limit, EventDetector counts its samples into a
 * KindState. close() then applies the time filter. A reported event is numbered, kept in
 * reported_, put in the chart's list and handed to EventBlockWriter, which appends its block to
 * the report with texts looked up once per run.
 */
#include "events.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

#include "analysis/numbers.h"

namespace veltrano {

const char* eventKindWord(EventKind kind) {
    switch (kind) {
    case EventKind::OverVoltage:
        return "overspanning";
    case EventKind::UnderVoltage:
        return "onderspanning";
    case EventKind::OverTemperature:
        return "overtemperatuur";
    case EventKind::UnderTemperature:
        return "ondertemperatuur";
    }
    // A value outside the four named kinds gives an empty word.
    return "";
}

float floorFloat(long double x) {
    if (std::isnan(x))
        return std::numeric_limits<float>::quiet_NaN();
    // The conversion rounds to the nearest float, which can lie on either side of x. Then one step
    // down gives the largest float not above x. For 3.3L the nearest float is about 3.2999999523,
    // already below, so it is kept.
    float f = float(x);
    if (static_cast<long double>(f) > x)
        f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

float ceilFloat(long double x) {
    if (std::isnan(x))
        return std::numeric_limits<float>::quiet_NaN();
    float f = float(x);
    // For 3.3L the nearest float lies below, so it steps up to about 3.3000001907, the smallest
    // float not below 3.3, which EventDetector uses as dipFloor_.
    if (static_cast<long double>(f) < x)
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// Emptied in place after the first time, as far as it was written: a run does not fault in
// fresh pages or clear a third of a megabyte for a few events.
void EventList::recreate() {
    if (!start) {
        start = makeZeroBuffer<long double>(kCapacity);
        end = makeZeroBuffer<long double>(kCapacity);
        kind = makeZeroBuffer<std::uint8_t>(kCapacity);
    } else {
        // Entry 0 counts too: with events written up to entry 7, the first eight entries of each
        // buffer are cleared.
        const auto written = std::size_t(highestEntry_) + 1;
        std::fill_n(start.get(), written, 0.0L);
        std::fill_n(end.get(), written, 0.0L);
        std::fill_n(kind.get(), written, std::uint8_t(0));
    }
    highestEntry_ = 0;
}

void EventDetector::close(EventKind kind) {
    const bool voltage = kind == EventKind::OverVoltage || kind == EventKind::UnderVoltage;
    KindState& s = kind == EventKind::OverVoltage       ? overVoltage_
                   : kind == EventKind::UnderVoltage    ? underVoltage_
                   : kind == EventKind::OverTemperature ? overTemperature_
                                                        : underTemperature_;
    CrossGroup& cross = voltage ? temperaturesDuringVoltage_ : voltagesDuringTemperature_;
    // Sample count times the interval of the last counted sample: 12 samples at 10 s give 120 s.
    // counter is at least 1 here, since only an active state is closed and count() increments
    // before it sets active.
    s.duration = s.counter * s.interval;
    s.average = s.sum / s.counter;

    const long double threshold =
        voltage
            ? limits_.voltageTimeFilter * static_cast<long double>(limits_.voltageFilterUnitSeconds)
            : limits_.temperatureTimeFilter *
                  static_cast<long double>(limits_.temperatureFilterUnitSeconds);
    // With a time filter of 2 and a filter unit of 60 s the threshold is 120 s, so a 120 s event
    // is reported and a 110 s one is dropped without taking a number.
    if (static_cast<long double>(s.duration) >= threshold) {
        // The number is shared by all kinds and the ordinal counts within this kind; both survive
        // the reset below.
        const std::int32_t n = ++eventCount_;
        ++s.ordinal;
        // The list holds 9,999 events; later ones are still reported and counted.
        reported_.push_back(
            {kind, n, s.ordinal, s.moment, s.duration, s.average, s.extreme, cross});
        // Entry n holds event number n, and entries start at 1.
        if (n < EventList::kCapacity) {
            list_.put(n, startInUnit(reported_.back(), secondsPerUnit_),
                      endInUnit(reported_.back(), secondsPerUnit_), kind);
        }
        writer_.write(reported_.back());
    }
    // Over kinds restart their extreme at 0 and under kinds at kUnsetMinimum, so the next event's
    // first sample replaces it; the ordinal is carried over.
    if (kind == EventKind::OverVoltage || kind == EventKind::OverTemperature)
        resetOver(s);
    else
        resetUnder(s);
    // Both kinds of a quantity share this group, so it restarts empty for whichever event comes
    // next.
    cross = CrossGroup{};
}

void EventDetector::closeAll() {
    // The order fixes the numbers of events still open at the end: with all four open, the
    // over-voltage gets the lowest.
    if (overVoltage_.active)
        close(EventKind::OverVoltage);
    if (underVoltage_.active)
        close(EventKind::UnderVoltage);
    if (overTemperature_.active)
        close(EventKind::OverTemperature);
    if (underTemperature_.active)
        close(EventKind::UnderTemperature);
}

DurationWords DurationWords::current() {
    return {QCoreApplication::translate("veltrano::Report", " dagen "),
            QCoreApplication::translate("veltrano::Report", " uren "),
            QCoreApplication::translate("veltrano::Report", " minuten "),
            QCoreApplication::translate("veltrano::Report", " seconden ")};
}

EventBlockTexts EventBlockTexts::current() {
    const auto t = [](const char* source) {
        return QCoreApplication::translate("veltrano::Report", source);
    };
    // The Celsius unit below is not translated.
    const QString volt = t(QT_TRANSLATE_NOOP("veltrano::Report", " Volt"));
    const QString celsius = QStringLiteral(" \u00B0C");
    EventBlockTexts texts;
    // Ordered as EventKind, since write() indexes these entries by the event's kind.
    texts.kinds = {{
        {t(QT_TRANSLATE_NOOP("veltrano::Report", "Hoeveelste overspanning\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Moment van overspanning\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Duur van de overspanning\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Gemiddelde overspanning\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Hoogste spanning\t")), volt},
        {t(QT_TRANSLATE_NOOP("veltrano::Report", "Hoeveelste onderspanning\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Moment van onderspanning\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Duur van de onderspanning\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Gemiddelde onderspanning\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Laagste spanning\t")), volt},
        {t(QT_TRANSLATE_NOOP("veltrano::Report", "Hoeveelste overtemperatuur\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Moment van overtemperatuur\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Duur van de overtemperatuur\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Gemiddelde overtemperatuur\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Hoogste temperatuur\t")), celsius},
        {t(QT_TRANSLATE_NOOP("veltrano::Report", "Hoeveelste ondertemperatuur\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Moment van ondertemperatuur\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Duur van ondertemperatuur\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "gemiddelde ondertemperatuur\t")),
         t(QT_TRANSLATE_NOOP("veltrano::Report", "Laagste temperatuur\t")), celsius},
    }};
    texts.temperatures = {t(QT_TRANSLATE_NOOP("veltrano::Report", "Gemiddelde temperatuur\t")),
                          t(QT_TRANSLATE_NOOP("veltrano::Report", "Hoogste temperatuur\t")),
                          t(QT_TRANSLATE_NOOP("veltrano::Report", "Laagste temperatuur\t")),
                          celsius};
    texts.voltages = {t(QT_TRANSLATE_NOOP("veltrano::Report", "Gemiddelde spanning\t")),
                      t(QT_TRANSLATE_NOOP("veltrano::Report", "Hoogste spanning\t")),
                      t(QT_TRANSLATE_NOOP("veltrano::Report", "Laagste spanning\t")), volt};
    texts.number = t(QT_TRANSLATE_NOOP("veltrano::Report", "Calamiteit nummer\t"));
    texts.duration = DurationWords::current();
    return texts;
}

QString durationText(double seconds, const DurationWords& words) {
    const long double d = seconds;
    // Each part divides the whole and keeps the remainder in its own unit: 93784 s gives 1 day, 26
    // % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
    const auto whole = static_cast<std::int64_t>(d);
    const auto minutes = static_cast<std::int64_t>(d / 60);
    const auto hours = static_cast<std::int64_t>(d / 3600);
    const auto days = static_cast<std::int64_t>(d / 86400);
    // One allocation: thousands of event blocks build this text.
    QString text;
    text.reserve(48);
    text += QString::number(days);
    text += words.days;
    text += QString::number(hours % 24);
    text += words.hours;
    text += QString::number(minutes % 60);
    text += words.minutes;
    text += QString::number(whole % 60);
    text += words.seconds;
    return text;
}

QString durationText(double seconds) {
    return durationText(seconds, DurationWords::current());
}

void EventBlockWriter::write(const ClosedEvent& e) {
    if (!blocks_)
        return;
    const EventBlockTexts::Kind& l = texts_.kinds[std::size_t(e.kind)];
    const auto measured = [this](long double v) { return formatMeasured(v, locale_); };

    // An empty line separates this block from what precedes it.
    report_.append(QString());
    report_.append(texts_.number + QString::number(e.number));
    report_.append(l.ordinal + QString::number(e.ordinal));
    report_.append(l.moment + unitWord_ + QLatin1Char(' ') +
                   formatMoment(startInUnit(e, secondsPerUnit_)));
    report_.append(l.duration + durationText(e.duration, texts_.duration));
    // The event's own average and extreme are always red.
    report_.setRed(true);
    report_.append(l.average + measured(e.average) + l.unit);
    report_.append(l.extreme + measured(e.extreme) + l.unit);
    report_.setRed(false);

    const CrossGroup& g = e.cross;
    // Cross figures appear only when the other quantity was sampled during the event with a
    // positive sum.
    if (g.sum > 0 && g.count > 0) {
        const double average = g.sum / g.count;
        const bool voltageEvent =
            e.kind == EventKind::OverVoltage || e.kind == EventKind::UnderVoltage;
        // Temperatures during a voltage event are judged against the temperature limits, and
        // voltages during a temperature event against the voltage limits. A figure beyond them
        // turns red on before its line, and nothing in this method turns it off again.
        const long double upper = voltageEvent ? limits_.overTemperature : limits_.overVoltage;
        const long double lower = voltageEvent ? limits_.underTemperature : limits_.underVoltage;
        const EventBlockTexts::Cross& c = voltageEvent ? texts_.temperatures : texts_.voltages;
        if (average > upper)
            report_.setRed(true);
        report_.append(c.average + measured(average) + c.unit);
        if (g.max > upper)
            report_.setRed(true);
        report_.append(c.highest + measured(g.max) + c.unit);
        if (g.min < lower)
            report_.setRed(true);
        report_.append(c.lowest + measured(g.min) + c.unit);
    }
}

} // namespace veltrano
