#pragma once

// The batch tool's option texts: the words its options take, the number options of the
// filters with their help, and the help's description.
#include <iterator>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "analysis/filterfields.h"

namespace veltrano::report {

// The words of --unit and of the filters' units, as the command line takes them.
QStringList mainUnitWords();
QStringList filterUnitWords();

// The option of each number input of "Filter instellingen"; %1 is its start value.
struct FilterOption {
    FilterField field;
    const char* name;
    const char* help;
};
inline constexpr FilterOption kFilterOptions[] = {
    {FilterField::OverVoltage, "over",
     QT_TRANSLATE_NOOP("veltrano::report::Options", "Grens voor overspanning in volt (%1).")},
    {FilterField::UnderVoltage, "under",
     QT_TRANSLATE_NOOP("veltrano::report::Options", "Grens voor onderspanning in volt (%1).")},
    {FilterField::OverTemperature, "temp-high",
     QT_TRANSLATE_NOOP("veltrano::report::Options", "Temperatuur bovengrens in °C (%1).")},
    {FilterField::UnderTemperature, "temp-low",
     QT_TRANSLATE_NOOP("veltrano::report::Options", "Temperatuur ondergrens in °C (%1).")},
    {FilterField::VoltageTimeFilter, "filter",
     QT_TRANSLATE_NOOP("veltrano::report::Options", "Tijdfilter spanning (%1).")},
    {FilterField::TemperatureTimeFilter, "temp-filter",
     QT_TRANSLATE_NOOP("veltrano::report::Options", "Tijdfilter temperatuur (%1).")},
};
static_assert(std::size(kFilterOptions) == kFilterFieldCount);
static_assert([] {
    for (std::size_t i = 0; i < kFilterFieldCount; ++i)
        if (kFilterOptions[i].field != FilterField(i))
            return false;
    return true;
}());

// The message for a value an option does not take.
QString badValue(const QString& value, const QString& option);
// The help's description. Computed at each parse: the translators are installed by then.
QString description();

} // namespace veltrano::report
