#pragma once

#include <optional>

#include <QSqlQueryModel>

#include "archive/archive.h"

namespace veltrano {

// The archive window's table: one row per recording, read from the database as the view
// scrolls, sorted by the database. The battery and site are edited in place.
class ArchiveTableModel : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit ArchiveTableModel(QObject* parent = nullptr);

    // Lists the recordings of `archive` that pass `filter`, in the order chosen last; none
    // without an archive. The error text when the archive cannot list them.
    std::optional<QString> show(archive::Archive* archive, const archive::RecordingFilter& filter);
    // Lists again, after the archive changed.
    std::optional<QString> refresh();
    QString hashAt(int row) const;

    void sort(int column, Qt::SortOrder order) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // A label could not be stored: the reason.
    void labelRefused(const QString& message);

private:
    QVariant value(int row, archive::ListColumn column) const;

    archive::Archive* archive_ = nullptr;
    archive::RecordingFilter filter_;
    archive::ListOrder order_;
};

} // namespace veltrano
