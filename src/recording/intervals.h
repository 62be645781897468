#pragma once

#include <array>

#include <QString>
#include <QStringList>

namespace veltrano {

// One voltage measurement interval in its five forms.
struct VoltageInterval {
    const char* listLabel;
    const char* tableLabel;
    char command; // sent after "!"
    int imageCode;
    double seconds;
    const char* reportNumber; // with its blanks, as the report shows it
    const char* reportUnit;
};

struct TemperatureInterval {
    const char* normalLabel;
    const char* fastLabel;
    const char* tableLabel;
    char command; // sent after the double-quote character
    int imageCode;
    double normalSeconds;
    double fastSeconds;
    const char* normalNumber;
    const char* normalUnit;
    const char* fastNumber;
    const char* fastUnit;
};

inline constexpr std::array<VoltageInterval, 8> kVoltageIntervals{{
    {"16/sec", "16/sec", '0', 18, 0.0625, " ",
     QT_TRANSLATE_NOOP("veltrano::Intervals", "Snelmeten")},
    {"1sec", "1 sec", '1', 2, 1, " 1 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "seconde")},
    {"5sec", "5 sec ", '2', 3, 5, "5 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"10sec", "10 sec", '3', 4, 10, "10 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"20sec", "20 sec", '4', 5, 20, "20 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"30sec", "30 sec", '5', 6, 30, "30 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"1min", "1 min", '6', 7, 60, "1 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "minuut")},
    {"5min", "5 min", '7', 8, 300, "5 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "minuten")},
}};

// The fast labels write decimals with a comma but one ("0.1875/sec"), the fast report numbers
// with a point: the texts users know from the lists and that every report made so far holds,
// so they stay byte for byte as they are. Unit words and fast labels are translated where they
// are shown (context "veltrano::Intervals").
inline constexpr std::array<TemperatureInterval, 6> kTemperatureIntervals{{
    {"30sec", QT_TRANSLATE_NOOP("veltrano::Intervals", "1,875/sec"), "30 sec", ';', 1, 30, 1.875,
     "30 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden"), "1.875 ",
     QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"1min", QT_TRANSLATE_NOOP("veltrano::Intervals", "0,9375/sec"), "1 min", '<', 2, 60, 3.75,
     "1 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "minuut"), "3.75 ",
     QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"5min", QT_TRANSLATE_NOOP("veltrano::Intervals", "0.1875/sec"), "5 min", '=', 3, 300, 18.75,
     "5 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "minuten"), "18.75 ",
     QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"10min", QT_TRANSLATE_NOOP("veltrano::Intervals", "0,09375/sec"), "10 min", '8', 4, 600, 37.5,
     "10 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "minuten"), "37.5 ",
     QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"20min", QT_TRANSLATE_NOOP("veltrano::Intervals", "0,046875/sec"), "20 min", '>', 5, 1200, 75,
     "20 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "minuten"), "75 ",
     QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
    {"30min", QT_TRANSLATE_NOOP("veltrano::Intervals", "0,03125/sec"), "30 min", '?', 6, 1800,
     112.5, "30 ", QT_TRANSLATE_NOOP("veltrano::Intervals", "minuten"), "112.5 ",
     QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")},
}};

// Fast mode ("Snelmeten", sixteen voltages a second): the logger then measures the
// temperature sixteen times as often as its list says, which changes the temperature's
// seconds, labels and report words. The program meets it as the voltage list's index, as the
// code of a recording-start word and as the seconds an interval word sets: all three are this
// entry's.
inline constexpr int kFastVoltageListIndex = 0;
inline constexpr const VoltageInterval& kFastVoltage = kVoltageIntervals[kFastVoltageListIndex];
constexpr bool isFastListIndex(int listIndex) {
    return listIndex == kFastVoltageListIndex;
}
constexpr bool isFastRecording(int startCode) {
    return startCode == kFastVoltage.imageCode;
}
constexpr bool isFastInterval(double seconds) {
    return seconds == kFastVoltage.seconds;
}
static_assert([] {
    for (std::size_t i = 0; i < kVoltageIntervals.size(); ++i)
        if (int(i) != kFastVoltageListIndex && (isFastRecording(kVoltageIntervals[i].imageCode) ||
                                                isFastInterval(kVoltageIntervals[i].seconds)))
            return false;
    return true;
}());

inline constexpr int kInitialVoltageListIndex = 1;
inline constexpr int kInitialTemperatureListIndex = 0;

// Seconds set by a voltage-interval word (tag 33); codes no list offers included.
double voltageIntervalWordSeconds(int code);
// Seconds a recording-start word (tag 3) moves the voltage clock back.
double voltageStartSeconds(int code);
// "Spanningmeetinterval", tab, number part, unit word: a line of the report, in the user's
// language.
QString voltageReportText(int code);

double temperatureSeconds(int code, bool fast);
QString temperatureReportText(int code, bool fast);

char voltageCommand(int listIndex);
char temperatureCommand(int listIndex);

QStringList voltageListLabels();
QStringList temperatureListLabels(bool fast);

} // namespace veltrano
