/*
 * Shows archive listings in a table view. show() stores the archive and the filter, and refresh()
 * asks the archive for a query with the current order and hands it to QSqlQueryModel. sort() only
 * records the order and lists again, so the sorting is done by the database. data() formats dates,
 * durations and numbers for display, while the edit role keeps the raw value. setData() writes a
 * battery or site label back through the archive, then relists on a queued call.
 */
#include "archivetablemodel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QSqlRecord>

namespace veltrano {

using archive::ListColumn;

namespace {

// One heading per ListColumn, in the enum's order; headerData() indexes this array by section.
constexpr const char* kHeadings[] = {
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Batterij"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Locatie"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Datum aansluiting"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Duur"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Status"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Calamiteiten"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Min. spanning"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Max. spanning"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Gem. spanning"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Uren onder onderspanning"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Bron"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "Toegevoegd"),
    QT_TRANSLATE_NOOP("veltrano::ArchiveTableModel", "SHA-256")};
// Keeps the heading list and the column count in step at compile time.
static_assert(std::size(kHeadings) == std::size_t(ListColumn::ColumnCount));

// "3 d 04:10": days, hours and minutes, short enough for a column.
QString compactDuration(double seconds) {
    // Rounds to the nearest minute. For example, 90061 s gives 1501 minutes, which becomes 1 day,
    // 25 % 24 = 1 hour and 1 minute, written "1 d 01:01".
    const auto minutes = qint64(seconds / 60.0 + 0.5);
    return QCoreApplication::translate("veltrano::ArchiveTableModel", "%1 d %2:%3")
        .arg(minutes / 1440)
        .arg(minutes / 60 % 24, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

ArchiveTableModel::ArchiveTableModel(QObject* parent) : QSqlQueryModel(parent) {}

std::optional<QString> ArchiveTableModel::show(archive::Archive* archive,
                                               const archive::RecordingFilter& filter) {
    archive_ = archive;
    filter_ = filter;
    return refresh();
}

// Without an archive, or when listing fails, the model is cleared so the view shows no stale rows.
std::optional<QString> ArchiveTableModel::refresh() {
    if (!archive_) {
        clear();
        return std::nullopt;
    }
    auto listing = archive_->listing(filter_, order_);
    if (!listing) {
        clear();
        return listing.error;
    }
    // QSqlQueryModel fetches the query's rows as the view asks for them.
    setQuery(std::move(*listing.value));
    return std::nullopt;
}

QString ArchiveTableModel::hashAt(int row) const {
    // The hash column is hidden in the window but still read from the row's record here.
    return value(row, ListColumn::Hash).toString();
}

QVariant ArchiveTableModel::value(int row, ListColumn column) const {
    return record(row).value(int(column));
}

// A column outside the enum is ignored; an error from refresh() is not reported on this path.
void ArchiveTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= int(ListColumn::ColumnCount))
        return;
    order_ = {ListColumn(column), order};
    refresh();
}

QVariant ArchiveTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
        return QSqlQueryModel::data(index, role);
    const auto column = ListColumn(index.column());
    // The raw value is always read with the display role, whichever role was asked for.
    const QVariant v = QSqlQueryModel::data(index, Qt::DisplayRole);
    // Relies on the enum order: every column from Events through HoursBelowUnder counts as a
    // number, along with Duration.
    const bool number = column == ListColumn::Duration ||
                        (column >= ListColumn::Events && column <= ListColumn::HoursBelowUnder);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    // Null stays null so empty cells stay empty, and the edit role gets the stored value, so an
    // editor opens on the raw text.
    if (v.isNull() || role == Qt::EditRole)
        return v;
    const QLocale locale;
    switch (column) {
    // The connection time is shown as stored, while the time it was added is converted to the
    // local clock first.
    case ListColumn::ConnectedOn:
        return QDateTime::fromString(v.toString(), Qt::ISODateWithMs)
            .toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    case ListColumn::AddedAt:
        return QDateTime::fromString(v.toString(), Qt::ISODateWithMs)
            .toLocalTime()
            .toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    case ListColumn::Duration:
        return compactDuration(v.toDouble());
    case ListColumn::VoltageMin:
    case ListColumn::VoltageMax:
    case ListColumn::VoltageMean:
        // QLocale gives the user's decimal separator; voltages show two decimals and hours show
        // one.
        return locale.toString(v.toDouble(), 'f', 2);
    case ListColumn::HoursBelowUnder:
        return locale.toString(v.toDouble(), 'f', 1);
    default:
        return v;
    }
}

Qt::ItemFlags ArchiveTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QSqlQueryModel::flags(index);
    const auto column = ListColumn(index.column());
    if (column == ListColumn::Battery || column == ListColumn::Site)
        f |= Qt::ItemIsEditable;
    return f;
}

// Only battery and site are written, and only with an archive set.
bool ArchiveTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const auto column = ListColumn(index.column());
    if (role != Qt::EditRole || !archive_ ||
        (column != ListColumn::Battery && column != ListColumn::Site))
        return false;
    // Both labels are read from the row, so the one not being edited is written back unchanged;
    // the new text is trimmed.
    archive::Labels labels{this->value(index.row(), ListColumn::Battery).toString(),
                           this->value(index.row(), ListColumn::Site).toString()};
    (column == ListColumn::Battery ? labels.battery : labels.site) = value.toString().trimmed();
    if (auto error = archive_->setLabels(hashAt(index.row()), labels)) {
        emit labelRefused(tr("Het label is niet opgeslagen: %1").arg(*error));
        return false;
    }
    // The row may move in the order; all is read again once the editor has let go.
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
    return true;
}

// The headings are translated at display time, in the context under which QT_TRANSLATE_NOOP marked
// them.
QVariant ArchiveTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(ListColumn::ColumnCount))
        return QCoreApplication::translate("veltrano::ArchiveTableModel", kHeadings[section]);
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace veltrano
