/*
 * Serves the per-day table: each day of a processing result is one row, and each entry of
 * kDayColumns is one column. The heading, the cell text and the sort number are looked up per
 * column, so this model only indexes into result()->days. Cell text is formatted with the model's
 * decimal sign, while number() gives the raw value for that same day and column.
 */
#include "daytablemodel.h"

#include <string_view>

#include <QCoreApplication>

#include "analysis/daily.h"

namespace veltrano {

namespace {

// The dagen export's headings, for the catalog: the export keeps them Dutch, the table shows
// them in the user's language.
constexpr const char* kHeadings[] = {
    QT_TRANSLATE_NOOP("veltrano::DayTable", "datum"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "spanningsmetingen"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "min spanning"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "tijd min spanning"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "max spanning"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "tijd max spanning"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "gemiddelde spanning"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "temperatuurmetingen"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "min temperatuur"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "tijd min temperatuur"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "max temperatuur"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "tijd max temperatuur"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "gemiddelde temperatuur"),
    QT_TRANSLATE_NOOP("veltrano::DayTable", "calamiteiten"),
};
// Checks at compile time that the heading list matches kDayColumns in length and in every string,
// so a translated heading always lines up with its column; changing one list without the other
// stops the build.
static_assert([] {
    if (std::size(kHeadings) != kDayColumns.size())
        return false;
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        if (std::string_view(kHeadings[i]) != kDayColumns[i])
            return false;
    return true;
}());

} // namespace

int DayTableModel::rows(const ProcessingResult& run) const {
    return int(run.days.size());
}

int DayTableModel::columns() const {
    return int(kDayColumns.size());
}

QString DayTableModel::heading(int column) const {
    // Translated on each call, so headings follow whichever catalogue is loaded; column must lie
    // between 0 and columns() - 1.
    return QCoreApplication::translate("veltrano::DayTable", kHeadings[std::size_t(column)]);
}

QString DayTableModel::text(int row, int column) const {
    return dayCellText(result()->days[std::size_t(row)], column, decimal());
}

double DayTableModel::number(int row, int column) const {
    return dayCellValue(result()->days[std::size_t(row)], column);
}

} // namespace veltrano
