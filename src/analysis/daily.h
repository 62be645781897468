#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QDate>
#include <QString>
#include <QTime>

namespace veltrano {

// One quantity's figures on one calendar day.
struct DayFigures {
    std::int64_t count = 0;
    float min = 0;
    float max = 0;
    QTime minTime;  // clock time of the first sample in recording order with the minimum
    QTime maxTime;  // likewise for the maximum
    double sum = 0; // in recording order
    double mean() const { return count > 0 ? sum / double(count) : 0.0; }
};

// One calendar day of the local clock that "Datum aansluiting" is given in, with a stored
// voltage or temperature sample. A sample's day and time are those of its clock time as the
// spanning and temperatuur exports write it.
struct DayRow {
    QDate date;
    DayFigures voltage;
    DayFigures temperature;
    std::int64_t events = 0; // reported events whose begin falls on this day
};

// The days of a run, in date order.
using DayTable = std::vector<DayRow>;

// What a column of the day table shows: the date, one figure of a quantity, or the events.
enum class DayFigure { Date, Count, Min, MinTime, Max, MaxTime, Mean, Events };

struct DayColumn {
    // As the dagen export heads it; translated where shown, in the context "veltrano::DayTable".
    const char* heading;
    DayFigure figure;
    DayFigures DayRow::*quantity; // whose figure it is; none for the date and the events
};

// The columns of a day table: the date, then per quantity its count, minimum with its time,
// maximum with its time and mean, then the events.
inline constexpr std::array<DayColumn, 14> kDayTableColumns{{
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "datum"), DayFigure::Date, nullptr},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "spanningsmetingen"), DayFigure::Count,
     &DayRow::voltage},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "min spanning"), DayFigure::Min, &DayRow::voltage},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "tijd min spanning"), DayFigure::MinTime,
     &DayRow::voltage},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "max spanning"), DayFigure::Max, &DayRow::voltage},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "tijd max spanning"), DayFigure::MaxTime,
     &DayRow::voltage},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "gemiddelde spanning"), DayFigure::Mean,
     &DayRow::voltage},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "temperatuurmetingen"), DayFigure::Count,
     &DayRow::temperature},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "min temperatuur"), DayFigure::Min,
     &DayRow::temperature},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "tijd min temperatuur"), DayFigure::MinTime,
     &DayRow::temperature},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "max temperatuur"), DayFigure::Max,
     &DayRow::temperature},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "tijd max temperatuur"), DayFigure::MaxTime,
     &DayRow::temperature},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "gemiddelde temperatuur"), DayFigure::Mean,
     &DayRow::temperature},
    {QT_TRANSLATE_NOOP("veltrano::DayTable", "calamiteiten"), DayFigure::Events, nullptr},
}};
// A quantity's figure names its quantity; the date and the events name none.
static_assert([] {
    for (const DayColumn& c : kDayTableColumns)
        if ((c.quantity == nullptr) !=
            (c.figure == DayFigure::Date || c.figure == DayFigure::Events))
            return false;
    return true;
}());

// Their headings, in the same order.
inline constexpr auto kDayColumns = [] {
    std::array<const char*, kDayTableColumns.size()> headings{};
    for (std::size_t i = 0; i < headings.size(); ++i)
        headings[i] = kDayTableColumns[i].heading;
    return headings;
}();

// One cell as the dagen export writes it, with `decimal` as the decimal sign: a quantity's
// figures on a day without its samples are empty.
QString dayCellText(const DayRow& day, int column, char decimal);
// The same as a number to sort by: the Julian day, a count, a value, the seconds of a time;
// an empty cell sorts below every value.
double dayCellValue(const DayRow& day, int column);

} // namespace veltrano
