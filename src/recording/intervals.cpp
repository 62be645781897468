/*
 * Turns the interval codes read from a memory image, and the list indices of the interval menus,
 * into seconds, report lines, commands and labels, all drawn from kVoltageIntervals and
 * kTemperatureIntervals. Lookups by code scan the tables in order and take the first match.
 * Unknown codes fall back to fixed defaults instead of failing.
 */
#include "intervals.h"

#include <QCoreApplication>

namespace veltrano {

namespace {
const VoltageInterval* voltageByCode(int code) {
    for (const auto& v : kVoltageIntervals)
        if (v.imageCode == code)
            return &v;
    return nullptr;
}
const TemperatureInterval* temperatureByCode(int code) {
    for (const auto& t : kTemperatureIntervals)
        if (t.imageCode == code)
            return &t;
    return nullptr;
}
} // namespace

// Codes missing from the table still get a length: three have their own, any other gets 60 s.
// voltageStartSeconds knows only the 60 s fallback.
double voltageIntervalWordSeconds(int code) {
    if (const auto* v = voltageByCode(code))
        return v->seconds;
    switch (code) {
    case 9:
        return 600;
    case 16:
        return 1200;
    case 17:
        return 1800;
    default:
        return 60;
    }
}

double voltageStartSeconds(int code) {
    const auto* v = voltageByCode(code);
    return v ? v->seconds : 60;
}

QString voltageReportText(int code) {
    const auto* v = voltageByCode(code);
    // An unknown code is reported as one minute. The number keeps its trailing space because it is
    // joined straight to the unit.
    const char* number = v ? v->reportNumber : "1 ";
    // The unit is only marked for extraction here and is translated when the line is built.
    const char* unit = v ? v->reportUnit : QT_TRANSLATE_NOOP("veltrano::Intervals", "minuten");
    return QCoreApplication::translate("veltrano::Intervals", "Spanningmeetinterval") +
           QLatin1Char('\t') + QLatin1String(number) +
           QCoreApplication::translate("veltrano::Intervals", unit);
}

// The fallbacks keep the one-to-sixteen ratio of fast mode: 300 s / 16 = 18.75 s.
double temperatureSeconds(int code, bool fast) {
    const auto* t = temperatureByCode(code);
    if (!t)
        return fast ? 18.75 : 300;
    return fast ? t->fastSeconds : t->normalSeconds;
}

QString temperatureReportText(int code, bool fast) {
    const auto* t = temperatureByCode(code);
    const char* number = t ? (fast ? t->fastNumber : t->normalNumber) : (fast ? "18.75 " : "5 ");
    const char* unit = t ? (fast ? t->fastUnit : t->normalUnit)
                         : (fast ? QT_TRANSLATE_NOOP("veltrano::Intervals", "seconden")
                                 : QT_TRANSLATE_NOOP("veltrano::Intervals", "minuten"));
    return QCoreApplication::translate("veltrano::Intervals", "Temperatuurmeetinterval") +
           QLatin1Char('\t') + QLatin1String(number) +
           QCoreApplication::translate("veltrano::Intervals", unit);
}

// A listIndex outside the table throws std::out_of_range from at().
char voltageCommand(int listIndex) {
    return kVoltageIntervals.at(std::size_t(listIndex)).command;
}

char temperatureCommand(int listIndex) {
    return kTemperatureIntervals.at(std::size_t(listIndex)).command;
}

QStringList voltageListLabels() {
    QStringList out;
    for (const auto& v : kVoltageIntervals)
        out << QString::fromLatin1(v.listLabel);
    return out;
}

// Only the fast labels pass through translation; the normal ones are used exactly as stored.
QStringList temperatureListLabels(bool fast) {
    QStringList out;
    for (const auto& t : kTemperatureIntervals)
        out << (fast ? QCoreApplication::translate("veltrano::Intervals", t.fastLabel)
                     : QString::fromLatin1(t.normalLabel));
    return out;
}

} // namespace veltrano
