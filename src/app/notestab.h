#pragma once

#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QDateTime>
#include <QWidget>

#include "archive/archive.h"

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace veltrano {

// A recording's notes as rows: begin, end, text, author and when written. Begin and end are
// clock times from "Datum aansluiting" when it is known, values in the run's unit otherwise.
class NoteTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Begin, End, Text, Author, Written, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setNotes(std::vector<archive::Note> notes, const QDateTime& clockStart,
                  int secondsPerUnit);
    const std::vector<archive::Note>& notes() const { return notes_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString momentText(double seconds) const;

    std::vector<archive::Note> notes_;
    QDateTime clockStart_;
    int secondsPerUnit_ = 1;
};

// "Notities": the notes of the recording shown, sortable. Choosing a row asks the chart to
// show that moment or stretch; the writer of a note (on a server a manager too) may change
// or delete it.
class NotesTab : public QWidget {
    Q_OBJECT
public:
    explicit NotesTab(QWidget* parent = nullptr);

    // The notes and who may change which: `author` writes now, `anyAuthor` may change all.
    void setNotes(std::vector<archive::Note> notes, const QDateTime& clockStart, int secondsPerUnit,
                  const QString& author, bool anyAuthor);
    // Whether notes can be added now: a run is shown and the window may change it.
    void setAddingEnabled(bool enabled);
    // Why there are no notes to show, or empty.
    void setProblem(const QString& problem);

    QTableView* view() const { return view_; }
    NoteTableModel* model() const { return model_; }
    // The note of the chosen row, if any.
    std::optional<archive::Note> chosenNote() const;

signals:
    // In seconds from the recording's start.
    void noteChosen(double beginSeconds, std::optional<double> endSeconds);
    void addRequested();
    void changeRequested(const archive::Note& note);
    void removeRequested(const archive::Note& note);

private:
    void updateButtons();

    NoteTableModel* model_;
    QSortFilterProxyModel* sorter_;
    QTableView* view_;
    QLabel* problem_;
    QPushButton* addButton_;
    QPushButton* changeButton_;
    QPushButton* removeButton_;
    QString author_;
    bool anyAuthor_ = false;
    bool addingEnabled_ = false;
};

} // namespace veltrano
