#pragma once

#include <array>
#include <initializer_list>
#include <utility>

#include <QObject>

#include "analysis/filterfields.h"

namespace veltrano {

// Gives each control its object name, by which tests and tools find it.
inline void nameObjects(std::initializer_list<std::pair<QObject*, const char*>> names) {
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
}

// The object names of the six number edits of "Filter instellingen", by FilterField. They
// read like the settings keys but are not made from them: a key renamed in the settings file
// leaves the controls' names, by which the tests find them, as they are.
inline constexpr std::array<std::pair<FilterField, const char*>, kFilterFieldCount>
    kFilterEditNames{{
        {FilterField::OverVoltage, "overVoltageEdit"},
        {FilterField::UnderVoltage, "underVoltageEdit"},
        {FilterField::OverTemperature, "overTemperatureEdit"},
        {FilterField::UnderTemperature, "underTemperatureEdit"},
        {FilterField::VoltageTimeFilter, "voltageTimeFilterEdit"},
        {FilterField::TemperatureTimeFilter, "temperatureTimeFilterEdit"},
    }};

static_assert([] {
    for (std::size_t i = 0; i < kFilterFieldCount; ++i)
        if (kFilterEditNames[i].first != FilterField(i) || !kFilterEditNames[i].second)
            return false;
    return true;
}());

constexpr const char* filterEditName(FilterField field) {
    return kFilterEditNames[std::size_t(field)].second;
}

} // namespace veltrano
