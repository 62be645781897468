#pragma once

#include <array>

#include <QCoreApplication>

#include "recording/timeunits.h"

namespace veltrano {

// Captions of the three paging buttons of "Grafiek navigatie": marked here, translated where a
// button takes them, in the context "veltrano::NavigationBox".
struct PagingCaptions {
    const char* first;
    const char* previous;
    const char* next;
};

// Before the first processing run.
inline constexpr PagingCaptions kStartPagingCaptions{
    QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Start vanaf 0"),
    QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Vorige"),
    QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Volgende")};

// After a run, by the position of its time unit in "Tijdeenheid".
inline constexpr std::array<PagingCaptions, 5> kUnitPagingCaptions{{
    {QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Eerste seconde"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Vorige seconde"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Volgende seconde")},
    {QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Eerste minuut"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Vorige minuut"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Volgende minuut")},
    {QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Eerste uur"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Vorige uur"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Volgende uur")},
    {QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Eerste dag"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Vorige dag"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Volgende dag")},
    {QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Eerste week"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Vorige week"),
     QT_TRANSLATE_NOOP("veltrano::NavigationBox", "Volgende week")},
}};
static_assert(kUnitPagingCaptions.size() == kTimeUnits.size());

} // namespace veltrano
