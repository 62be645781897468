#pragma once

#include <array>
#include <cstddef>

#include <QColor>
#include <QCoreApplication>

#include "analysis/events.h"
#include "chart/chartview.h"

namespace veltrano {

// How each of the chart's series looks wherever it is drawn (the chart, its legend, the
// overview strip, the band charts): title, colour, and whether it uses the right axis.
// The title is marked only: seriesTitle() gives it in the language shown.
struct SeriesLook {
    ChartView::Series series;
    const char* title;
    QColor colour;
    bool right;
};

inline constexpr std::array<SeriesLook, ChartView::SeriesCount> kSeriesLook{{
    {ChartView::Voltage, QT_TRANSLATE_NOOP("veltrano::SeriesLook", "Spanning"), QColor(255, 0, 0),
     false},
    {ChartView::Temperature, QT_TRANSLATE_NOOP("veltrano::SeriesLook", "Temperatuur"),
     QColor(0, 128, 255), true},
    {ChartView::OverVoltageLimit, QT_TRANSLATE_NOOP("veltrano::SeriesLook", "Overspanning"),
     QColor(128, 64, 64), false},
    {ChartView::UnderVoltageLimit, QT_TRANSLATE_NOOP("veltrano::SeriesLook", "Onderspanning"),
     QColor(0, 128, 128), false},
    {ChartView::OverTemperatureLimit, QT_TRANSLATE_NOOP("veltrano::SeriesLook", "Overtemperatuur"),
     QColor(0, 255, 0), true},
    {ChartView::UnderTemperatureLimit,
     QT_TRANSLATE_NOOP("veltrano::SeriesLook", "Ondertemperatuur"), QColor(255, 128, 0), true},
}};

static_assert([] {
    for (std::size_t i = 0; i < kSeriesLook.size(); ++i)
        if (kSeriesLook[i].series != ChartView::Series(i))
            return false;
    return true;
}());

inline QString seriesTitle(const SeriesLook& look) {
    return QCoreApplication::translate("veltrano::SeriesLook", look.title);
}

constexpr const SeriesLook& seriesLook(ChartView::Series series) {
    return kSeriesLook[std::size_t(series)];
}

// The limit line that the events of a kind cross; the strip paints the events in its colour.
constexpr ChartView::Series limitSeries(EventKind kind) {
    switch (kind) {
    case EventKind::OverVoltage:
        return ChartView::OverVoltageLimit;
    case EventKind::UnderVoltage:
        return ChartView::UnderVoltageLimit;
    case EventKind::OverTemperature:
        return ChartView::OverTemperatureLimit;
    case EventKind::UnderTemperature:
        return ChartView::UnderTemperatureLimit;
    }
    return ChartView::OverVoltageLimit;
}

// The compared recording's voltage and temperature: lighter than the recording's own, on the
// same axes.
inline constexpr std::array<SeriesLook, 2> kComparisonLook{{
    {ChartView::Voltage, QT_TRANSLATE_NOOP("veltrano::SeriesLook", "Spanning (vergelijking)"),
     QColor(255, 150, 150), false},
    {ChartView::Temperature,
     QT_TRANSLATE_NOOP("veltrano::SeriesLook", "Temperatuur (vergelijking)"), QColor(130, 195, 255),
     true},
}};

// Pen width of a highlighted series; the others draw with 1.
constexpr int kHighlightWidth = 3;

} // namespace veltrano
