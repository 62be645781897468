// The main window's notes: read with each new recording shown, kept in the archive with the
// recording, shown on the chart, in "Overzicht" and in "Notities", and in the report's PDF.
#include <QCheckBox>

#include "archivekeeper.h"
#include "chart/navigationbox.h"
#include "chart/overviewstrip.h"
#include "chartarea.h"
#include "mainwidgets.h"
#include "mainwindow.h"
#include "notestab.h"
#include "resultcolumn.h"
#include "uiseams.h"
#include "windowtexts.h"

namespace veltrano {

void MainWindow::readNotes() {
    // notesGeneration_ records which image these notes belong to.
    notesGeneration_ = imageGeneration_;
    *notes_ = {};
    if (!archive_) {
        notes_->error = windowtext::NoArchive();
        showNotes(*notes_);
        return;
    }
    showNotes(*notes_);
    archive_->readNotes(image_.fileBytes(),
                        [this, generation = imageGeneration_](const RecordingNotes& notes) {
                            // An answer for an image that has since been replaced is dropped.
                            if (generation != imageGeneration_)
                                return;
                            *notes_ = notes;
                            showNotes(notes);
                        });
}

// The marks are handed to the overview strip before they are moved into the chart, since both need
// them. Without a shown run the tab gets no clock start and 1 second per unit.
void MainWindow::showNotes(const RecordingNotes& notes) {
    std::vector<NoteMark> marks;
    for (const archive::Note& n : notes.notes)
        marks.push_back({n.beginSeconds, n.endSeconds, n.text});
    widgets_->overviewStrip()->setNotes(marks);
    chart()->setNotes(std::move(marks));
    NotesTab* tab = widgets_->resultColumn()->notesTab();
    const QDateTime start = chartShows_ ? chartShows_->settings.periodStart : QDateTime();
    tab->setNotes(notes.notes, start, chartShows_ ? chartShows_->secondsPerUnit : 1, notes.author,
                  notes.anyAuthor);
    tab->setProblem(notes.error.isEmpty() ? QString()
                                          : windowtext::NotesUnreadable().arg(notes.error));
}

// Notes replace the shown ones only when they belong to the current image. An error is reported
// even for an earlier image, since the user's change was still lost.
void MainWindow::noteChanged(const RecordingNotes& notes, quint64 askedAt) {
    if (askedAt == imageGeneration_) {
        *notes_ = notes;
        showNotes(notes);
    }
    if (!notes.error.isEmpty())
        seams_->information(this, windowtext::NoteNotKept().arg(notes.error));
}

// begin and end are in chart units and are stored in seconds. Example: begin 2.5 units at 60
// seconds per unit is kept as 150 s.
void MainWindow::requestNote(double begin, std::optional<double> end) {
    if (!archive_) {
        seams_->information(this, windowtext::NoArchive());
        return;
    }
    if (!controlStates(state()).notes || !chartShows_)
        return;
    const QString title =
        end ? windowtext::NoteOver().arg(chart()->timeText(begin), chart()->timeText(*end))
            : windowtext::NoteAt().arg(chart()->timeText(begin));
    const std::optional<QString> text = seams_->noteText(this, title, {});
    // The dialog waits for the user; the window may have moved on meanwhile.
    if (!text || !controlStates(state()).notes || !chartShows_)
        return;
    const double perUnit = chartShows_->secondsPerUnit;
    archive::Note note;
    note.beginSeconds = begin * perUnit;
    if (end)
        note.endSeconds = *end * perUnit;
    note.text = *text;
    const ProcessingSettings settings = readSettings();
    const bool download = state().unsavedDownload;
    archive_->addNote(image_.fileBytes(), provenanceNow(settings, download), settings,
                      std::move(note),
                      [this, download, generation = imageGeneration_](const RecordingNotes& n) {
                          // The recording is in the archive now: kept, as a saved file is.
                          if (n.error.isEmpty() && download && generation == imageGeneration_)
                              model_->imageSaved();
                          noteChanged(n, generation);
                      });
}

void MainWindow::requestNoteFromTab() {
    if (const auto range = widgets_->chartArea()->measuringRange()) {
        // The two measuring lines may be in either order, so the note is built from their minimum
        // and maximum.
        requestNote(std::min(range->first, range->second), std::max(range->first, range->second));
        return;
    }
    const AxisModel& axis = chart()->bottomAxis();
    // Without measuring lines, the note marks the middle of the bottom axis.
    requestNote((axis.minimum() + axis.maximum()) / 2, std::nullopt);
}

void MainWindow::requestNoteChange(const archive::Note& note) {
    if (!archive_ || !controlStates(state()).notes)
        return;
    const std::optional<QString> text = seams_->noteText(this, windowtext::ChangeNote(), note.text);
    // A cancelled dialog or unchanged text sends nothing to the archive.
    if (!text || *text == note.text)
        return;
    archive::Note changed = note;
    changed.text = *text;
    // Uses the hash stored with the notes last read, not the image bytes.
    archive_->changeNote(notes_->hash, std::move(changed),
                         [this, generation = imageGeneration_](const RecordingNotes& n) {
                             noteChanged(n, generation);
                         });
}

void MainWindow::requestNoteRemoval(const archive::Note& note) {
    if (!archive_ || !controlStates(state()).notes)
        return;
    // The question quotes only the note's first line.
    if (!seams_->question(this, windowtext::RemoveNote().arg(note.text.section('\n', 0, 0))))
        return;
    archive_->removeNote(notes_->hash, note.id,
                         [this, generation = imageGeneration_](const RecordingNotes& n) {
                             noteChanged(n, generation);
                         });
}

// Converts seconds back to chart units and fixes the axis by hand. Example: a note from 600 s to
// 1200 s at 60 s per unit covers 10 to 20 units, so the axis shows 9 to 21.
void MainWindow::showNote(double beginSeconds, std::optional<double> endSeconds) {
    if (!chartShows_)
        return;
    const double perUnit = chartShows_->secondsPerUnit;
    const double begin = beginSeconds / perUnit;
    AxisModel& axis = chart()->bottomAxis();
    chart()->uncheckMarkers();
    axis.setAutomatic(false);
    if (endSeconds && *endSeconds > beginSeconds) {
        // A stretch as an event is shown: a tenth of its length either side.
        const double end = *endSeconds / perUnit;
        axis.setMinMax(begin - 0.1 * (end - begin), end + 0.1 * (end - begin));
        return;
    }
    // A moment in the middle, at the view's width, or a tenth of the whole when the whole
    // recording is shown.
    const FullView& full = chart()->fullView();
    double width = axis.maximum() - axis.minimum();
    if (!chart()->isZoomed())
        width = (full.timeMax - full.timeMin) / 10;
    axis.setMinMax(begin - width / 2, begin + width / 2);
}

// Reads the tab's model through ToolTipRole, so each line carries the note's whole text, not only
// its first line. Rows follow the model's order, not the order the view is sorted in. Each line
// has the form "when: text (author, written)".
QStringList MainWindow::reportNotes() const {
    QStringList lines;
    const NoteTableModel& model = *widgets_->resultColumn()->notesTab()->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto cell = [&](int column) {
            return model.data(model.index(row, column), Qt::ToolTipRole).toString();
        };
        QString when = cell(NoteTableModel::Begin);
        if (const QString end = cell(NoteTableModel::End); !end.isEmpty())
            when += QStringLiteral(" – ") + end;
        lines << QStringLiteral("%1: %2 (%3, %4)")
                     .arg(when, cell(NoteTableModel::Text), cell(NoteTableModel::Author),
                          cell(NoteTableModel::Written));
    }
    return lines;
}

} // namespace veltrano
