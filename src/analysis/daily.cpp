/*
 * Turns one DayRow into the cells of the day table, as text for the dagen export and as a number
 * to sort by. Both functions look the column up in kDayTableColumns and answer the date and the
 * events from the row itself. Every other figure is read through the column's member pointer into
 * the voltage or temperature figures.
 */
#include "analysis/daily.h"

#include "analysis/csvwriter.h"

namespace veltrano {

namespace {

const DayColumn* columnAt(int column) {
    // An index outside the 14 columns gives no column, so the callers return an empty cell or
    // zero.
    if (column < 0 || column >= int(kDayTableColumns.size()))
        return nullptr;
    return &kDayTableColumns[std::size_t(column)];
}

} // namespace

QString dayCellText(const DayRow& day, int column, char decimal) {
    const DayColumn* c = columnAt(column);
    if (!c)
        return {};
    if (c->figure == DayFigure::Date)
        return day.date.toString(QStringLiteral("yyyy-MM-dd"));
    if (c->figure == DayFigure::Events)
        return QString::number(day.events);
    const DayFigures& f = day.*c->quantity;
    if (c->figure == DayFigure::Count)
        return QString::number(f.count);
    // A quantity without samples that day still shows its count of 0, but its minimum, maximum,
    // mean and times stay empty.
    if (f.count == 0)
        return {};
    char buffer[kMaxNumberChars];
    const auto number = [&](auto value) {
        // putTwoDecimals returns the end of what it wrote into the buffer, so the difference is
        // the text's length.
        return QString::fromLatin1(buffer, int(putTwoDecimals(buffer, value, decimal) - buffer));
    };
    switch (c->figure) {
    case DayFigure::Min:
        return number(f.min);
    case DayFigure::Max:
        return number(f.max);
    case DayFigure::Mean:
        return number(f.mean());
    case DayFigure::MinTime:
        return f.minTime.toString(QStringLiteral("HH:mm:ss"));
    case DayFigure::MaxTime:
        return f.maxTime.toString(QStringLiteral("HH:mm:ss"));
    case DayFigure::Date:
    case DayFigure::Count:
    case DayFigure::Events:
        break;
    }
    return {};
}

double dayCellValue(const DayRow& day, int column) {
    const DayColumn* c = columnAt(column);
    if (!c)
        return 0;
    if (c->figure == DayFigure::Date)
        return double(day.date.toJulianDay());
    if (c->figure == DayFigure::Events)
        return double(day.events);
    const DayFigures& f = day.*c->quantity;
    if (c->figure == DayFigure::Count)
        return double(f.count);
    // An empty figure sorts below every real value, so such days come first in an ascending sort.
    if (f.count == 0)
        return -1e300;
    switch (c->figure) {
    case DayFigure::Min:
        return f.min;
    case DayFigure::Max:
        return f.max;
    case DayFigure::Mean:
        return f.mean();
    case DayFigure::MinTime:
        // Seconds since midnight: 13:30:15 gives 48615.
        return f.minTime.msecsSinceStartOfDay() / 1000.0;
    case DayFigure::MaxTime:
        return f.maxTime.msecsSinceStartOfDay() / 1000.0;
    case DayFigure::Date:
    case DayFigure::Count:
    case DayFigure::Events:
        break;
    }
    return 0;
}

} // namespace veltrano
