/*
 * Supplies the event table's headings, display texts and sort numbers for each column from a
 * processing result's closed events, and filters those events by kind. number() gives raw values
 * and text() gives formatted ones; for example, both begin columns share the event's moment as
 * their number but differ in text. The filter proxy sorts on the model's SortRole, and it reads
 * events straight from its source model, so that model must be an EventTableModel.
 */
#include "eventtablemodel.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

#include "analysis/csvwriter.h"
#include "analysis/wallclock.h"
#include "recording/timeunits.h"

namespace veltrano {

namespace {

// Wraps the characters a put writer left in the buffer; end is the pointer that the writer
// returned.
QString fromChars(const char* begin, const char* end) {
    return QString::fromLatin1(begin, int(end - begin));
}

} // namespace

QString eventKindName(EventKind kind) {
    switch (kind) {
    case EventKind::OverVoltage:
        return QCoreApplication::translate("veltrano::EventKind", "overspanning");
    case EventKind::UnderVoltage:
        return QCoreApplication::translate("veltrano::EventKind", "onderspanning");
    case EventKind::OverTemperature:
        return QCoreApplication::translate("veltrano::EventKind", "overtemperatuur");
    case EventKind::UnderTemperature:
        return QCoreApplication::translate("veltrano::EventKind", "ondertemperatuur");
    }
    // Reached only for a value outside the four kinds, which then gets an empty name.
    return {};
}

QString EventTableModel::heading(int column) const {
    switch (Column(column)) {
    case Number:
        return QCoreApplication::translate("veltrano::EventTableModel", "Nummer");
    case Kind:
        return QCoreApplication::translate("veltrano::EventTableModel", "Soort");
    case Ordinal:
        return QCoreApplication::translate("veltrano::EventTableModel", "Hoeveelste");
    case Begin:
        return QCoreApplication::translate("veltrano::EventTableModel", "Begin");
    case BeginInUnit: {
        // The unit index is clamped into kTimeUnits: a value past the last entry uses the last
        // unit, and a negative one uses the first. With no result at all, the initial unit is
        // named.
        const int unit = result() ? std::clamp(result()->timeUnit, 0, int(kTimeUnits.size()) - 1)
                                  : kInitialTimeUnit;
        return QCoreApplication::translate("veltrano::EventTableModel", "Begin (%1)")
            .arg(QCoreApplication::translate("veltrano::TimeUnits",
                                             kTimeUnits[std::size_t(unit)].plural));
    }
    case Duration:
        return QCoreApplication::translate("veltrano::EventTableModel", "Duur");
    case Average:
        return QCoreApplication::translate("veltrano::EventTableModel", "Gemiddelde");
    case Extreme:
        return QCoreApplication::translate("veltrano::EventTableModel", "Extreem");
    case ColumnCount:
        break;
    }
    return {};
}

double EventTableModel::number(int row, int column) const {
    const ClosedEvent& e = event(row);
    switch (Column(column)) {
    case Number:
        return e.number;
    case Kind:
        return double(e.kind);
    case Ordinal:
        return e.ordinal;
    case Begin:
    case BeginInUnit:
        // Both begin columns sort on the event's moment, so sorting by either one gives the same
        // order.
        return e.moment;
    case Duration:
        return e.duration;
    case Average:
        return e.average;
    case Extreme:
        return e.extreme;
    case ColumnCount:
        break;
    }
    return 0;
}

QString EventTableModel::text(int row, int column) const {
    const ClosedEvent& e = event(row);
    // Shared scratch space for the put writers of the numeric columns, sized to the longest number
    // they write.
    char buffer[kMaxNumberChars];
    switch (Column(column)) {
    case Number:
        return QString::number(e.number);
    case Kind:
        return eventKindName(e.kind);
    case Ordinal:
        return QString::number(e.ordinal);
    case Begin: {
        const std::optional<QDateTime> begin =
            clockTimeAt(result()->settings.periodStart, e.moment);
        // When clockTimeAt yields no time, the cell is left empty.
        return begin ? begin->toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : QString();
    }
    case BeginInUnit:
        return fromChars(
            buffer,
            putShortest(buffer, double(startInUnit(e, result()->secondsPerUnit)), decimal()));
    case Duration:
        return durationText(e.duration);
    case Average:
        return fromChars(buffer, putTwoDecimals(buffer, e.average, decimal()));
    case Extreme:
        return fromChars(buffer, putTwoDecimals(buffer, e.extreme, decimal()));
    case ColumnCount:
        break;
    }
    return {};
}

EventTableFilter::EventTableFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(EventTableModel::SortRole);
}

void EventTableFilter::setKind(std::optional<EventKind> kind) {
    kind_ = kind;
    // Runs filterAcceptsRow again over every row with the new kind.
    invalidateFilter();
}

bool EventTableFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    // No kind chosen means every event is shown.
    if (!kind_)
        return true;
    // The cast relies on the source model being an EventTableModel, as set up where the filter is
    // created.
    const auto* events = static_cast<const EventTableModel*>(sourceModel());
    return events->event(row).kind == *kind_;
}

} // namespace veltrano
