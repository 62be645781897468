#pragma once

#include <array>

#include <QtGlobal>

namespace veltrano {

// Time units of the main window, by the position of "Tijdeenheid": the divisor of the sample
// times and the unit's words in the report, on the time axis and in the exports. The words of
// every table here stay Dutch on the command line and in the exports; where they are shown
// they are translated in the context "veltrano::TimeUnits".
struct TimeUnit {
    int divisor; // seconds per unit
    const char* singular;
    const char* plural;
};

inline constexpr std::array<TimeUnit, 5> kTimeUnits{{
    {1, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "seconde"),
     QT_TRANSLATE_NOOP("veltrano::TimeUnits", "seconden")},
    {60, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "minuut"),
     QT_TRANSLATE_NOOP("veltrano::TimeUnits", "minuten")},
    {3600, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "uur"),
     QT_TRANSLATE_NOOP("veltrano::TimeUnits", "uren")},
    {86400, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "dag"),
     QT_TRANSLATE_NOOP("veltrano::TimeUnits", "dagen")},
    {604800, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "week"),
     QT_TRANSLATE_NOOP("veltrano::TimeUnits", "weken")},
}};
inline constexpr int kInitialTimeUnit = 1; // "Minuten"

// A unit by its length and its word, which is its caption in the windows' lists and its name
// on the batch tool's command line.
struct NamedUnit {
    int seconds;
    const char* plural;
};

// Time units of the configuration window's duration table; "jaren" is 52 weeks.
inline constexpr std::array<NamedUnit, 6> kTableTimeUnits{{
    {1, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "seconden")},
    {60, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "minuten")},
    {3600, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "uren")},
    {86400, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "dagen")},
    {604800, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "weken")},
    {31449600, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "jaren")},
}};

// Units of the two time filters.
inline constexpr std::array<NamedUnit, 3> kFilterUnits{{
    {60, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "minuten")},
    {3600, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "uren")},
    {86400, QT_TRANSLATE_NOOP("veltrano::TimeUnits", "dagen")},
}};
inline constexpr int kInitialFilterUnit = 0; // "minuten"

} // namespace veltrano
