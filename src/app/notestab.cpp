/*
 * Shows a recording's notes in a sortable table and turns the user's choices into signals.
 * NoteTableModel holds the notes with the clock start and seconds per unit it needs to write
 * moments. A QSortFilterProxyModel sorts it on SortRole, and NotesTab maps a selected view row
 * back through that proxy to the model's note. Selecting a row emits noteChosen; the buttons emit
 * add, change and remove requests. Change and remove are enabled only when adding is enabled and
 * the selected note is the given author's, or any author is allowed.
 */
#include "notestab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis/wallclock.h"
#include "eventtable.h"

namespace veltrano {

namespace {
const QString kMomentFormat = QStringLiteral("dd-MM-yyyy HH:mm:ss");
}

void NoteTableModel::setNotes(std::vector<archive::Note> notes, const QDateTime& clockStart,
                              int secondsPerUnit) {
    beginResetModel();
    notes_ = std::move(notes);
    clockStart_ = clockStart;
    // Clamped to at least 1, so momentText never divides by zero. The model reset makes the proxy
    // and view reload every row.
    secondsPerUnit_ = std::max(1, secondsPerUnit);
    endResetModel();
}

int NoteTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(notes_.size());
}

int NoteTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Gives a clock time when clockTimeAt yields one. Otherwise it gives the position in units,
// written by the locale with up to ten significant digits. Example: 150 s at 60 seconds per unit
// gives 2.5 with the locale's decimal sign.
QString NoteTableModel::momentText(double seconds) const {
    if (const auto clock = clockTimeAt(clockStart_, seconds))
        return clock->toString(kMomentFormat);
    return QLocale().toString(seconds / secondsPerUnit_, 'g', 10);
}

QVariant NoteTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const archive::Note& n = notes_[std::size_t(index.row())];
    // Begin, End and Written sort on their raw values, so the order is by time and not by the
    // displayed text. A note without an end sorts on its begin. Text and Author fall through and
    // sort on their text.
    if (role == SortRole) {
        switch (Column(index.column())) {
        case Begin:
            return n.beginSeconds;
        case End:
            return n.endSeconds.value_or(n.beginSeconds);
        case Written:
            return n.writtenAt;
        default:
            break;
        }
    }
    // The tooltip matches the displayed text in every column except Text.
    if (role != Qt::DisplayRole && role != SortRole && role != Qt::ToolTipRole)
        return {};
    switch (Column(index.column())) {
    case Begin:
        return momentText(n.beginSeconds);
    case End:
        return n.endSeconds ? momentText(*n.endSeconds) : QString();
    case Text:
        // One line in the table; the whole text in the tip.
        return role == Qt::ToolTipRole ? n.text : n.text.section(QLatin1Char('\n'), 0, 0);
    case Author:
        return n.author;
    case Written:
        // Stored times are shown in local time.
        return n.writtenAt.toLocalTime().toString(kMomentFormat);
    case ColumnCount:
        break;
    }
    return {};
}

QVariant NoteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (Column(section)) {
    case Begin:
        return tr("Begin");
    case End:
        return tr("Eind");
    case Text:
        return tr("Tekst");
    case Author:
        return tr("Auteur");
    case Written:
        return tr("Geschreven");
    case ColumnCount:
        break;
    }
    return {};
}

// Every widget is parented to the tab, which owns and deletes them.
NotesTab::NotesTab(QWidget* parent)
    : QWidget(parent), model_(new NoteTableModel(this)), sorter_(new QSortFilterProxyModel(this)),
      view_(new QTableView(this)), problem_(new QLabel(this)),
      addButton_(new QPushButton(tr("Notitie toevoegen…"), this)),
      changeButton_(new QPushButton(tr("Bewerken…"), this)),
      removeButton_(new QPushButton(tr("Verwijderen"), this)) {
    sorter_->setSourceModel(model_);
    // Without this role the proxy would sort on display text, so dates and unit numbers would sort
    // as strings.
    sorter_->setSortRole(NoteTableModel::SortRole);
    view_->setModel(sorter_);
    setUpTable(view_);
    view_->setAccessibleName(tr("Notities"));
    problem_->setWordWrap(true);
    problem_->hide();
    addButton_->setToolTip(tr("Een notitie over de meetlijnen, of bij het midden van de grafiek"));
    addButton_->setObjectName(QStringLiteral("addNoteButton"));
    changeButton_->setObjectName(QStringLiteral("changeNoteButton"));
    removeButton_->setObjectName(QStringLiteral("removeNoteButton"));
    view_->setObjectName(QStringLiteral("noteTableView"));
    problem_->setObjectName(QStringLiteral("notesProblemLabel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton_);
    buttons->addWidget(changeButton_);
    buttons->addWidget(removeButton_);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(problem_);
    column->addWidget(view_, 1);
    column->addLayout(buttons);

    // Runs for every selection change, including a cleared selection. noteChosen is emitted only
    // when a row is selected.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateButtons();
        if (const auto note = chosenNote())
            emit noteChosen(note->beginSeconds, note->endSeconds);
    });
    // Activating a row, by double click or Enter, edits it only when editing is allowed.
    connect(view_, &QTableView::activated, this, [this] {
        if (changeButton_->isEnabled())
            changeButton_->click();
    });
    connect(addButton_, &QPushButton::clicked, this, &NotesTab::addRequested);
    connect(changeButton_, &QPushButton::clicked, this, [this] {
        if (const auto note = chosenNote())
            emit changeRequested(*note);
    });
    connect(removeButton_, &QPushButton::clicked, this, [this] {
        if (const auto note = chosenNote())
            emit removeRequested(*note);
    });
    // With nothing selected yet, change and remove start disabled.
    updateButtons();
}

void NotesTab::setNotes(std::vector<archive::Note> notes, const QDateTime& clockStart,
                        int secondsPerUnit, const QString& author, bool anyAuthor) {
    // The author is stored before the model reset, so updateButtons judges ownership against the
    // new author.
    author_ = author;
    anyAuthor_ = anyAuthor;
    model_->setNotes(std::move(notes), clockStart, secondsPerUnit);
    view_->resizeColumnsToContents();
    updateButtons();
}

void NotesTab::setAddingEnabled(bool enabled) {
    addingEnabled_ = enabled;
    updateButtons();
}

void NotesTab::setProblem(const QString& problem) {
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
}

// Uses the first selected row and maps it from the sorted view to the model. The bounds check
// returns nothing for a row that does not map to a note. The note is returned by value.
std::optional<archive::Note> NotesTab::chosenNote() const {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    const int row = sorter_->mapToSource(rows.first()).row();
    if (row < 0 || row >= int(model_->notes().size()))
        return std::nullopt;
    return model_->notes()[std::size_t(row)];
}

void NotesTab::updateButtons() {
    const auto note = chosenNote();
    // With no selection, mine is false, so only the add button can be enabled.
    const bool mine = note && (anyAuthor_ || note->author == author_);
    addButton_->setEnabled(addingEnabled_);
    changeButton_->setEnabled(addingEnabled_ && mine);
    removeButton_->setEnabled(addingEnabled_ && mine);
}

} // namespace veltrano
