// The main window's comparison: a second recording, from a file or the archive, processed on
// its own worker with the settings of the run shown and drawn over it.
#include <QFileInfo>

#include "analysis/summary.h"
#include "archivekeeper.h"
#include "archivewindow.h"
#include "chart/measuringstatistics.h"
#include "comparisontab.h"
#include "mainwidgets.h"
#include "mainwindow.h"
#include "paper/reportview.h"
#include "recording/timeunits.h"
#include "resultcolumn.h"
#include "uiseams.h"
#include "windowtexts.h"

namespace veltrano {

namespace {

// Gives an empty text when start is invalid; end is not checked. Otherwise it gives both moments
// in the day-month-year hours:minutes format, joined by a dash.
QString periodText(const QDateTime& start, const QDateTime& end) {
    const QString format = QStringLiteral("dd-MM-yyyy HH:mm");
    return start.isValid() ? start.toString(format) + QStringLiteral(" – ") + end.toString(format)
                           : QString();
}

} // namespace

// Checks that a comparison is allowed before the file dialog opens. An empty path means the dialog
// was cancelled.
void MainWindow::compareWithFile() {
    if (!controlStates(state()).compare) {
        seams_->information(this, windowtext::NothingToCompare());
        return;
    }
    const QString path = seams_->openFileName(this);
    if (path.isEmpty())
        return;
    if (auto error = comparedImage_.load(path)) {
        seams_->information(this, *error);
        return;
    }
    comparedName_ = QFileInfo(path).fileName();
    // A file carries no dates: it can only be compared from the start.
    comparedStart_ = comparedEnd_ = QDateTime();
    startComparison();
}

// The choice comes back through the window's compareRequested signal, which setArchive connects to
// compareArchived.
void MainWindow::compareWithArchive() {
    showArchive();
}

void MainWindow::compareArchived(const QStringList& hashes) {
    if (!archive_ || hashes.isEmpty())
        return;
    // With two or more hashes, only the first two are used. The first becomes the recording shown,
    // and the second waits in pendingComparison_ until showFetched processes the first.
    if (hashes.size() > 1) {
        // The first as "Data openen" would, processed; the second over it once it is shown.
        pendingComparison_ = hashes[1];
        openArchived(hashes[0]);
        return;
    }
    // A single hash is compared with the run already shown, which must allow comparing.
    if (!controlStates(state()).compare) {
        seams_->information(this, windowtext::NothingToCompare());
        return;
    }
    archive_->fetch(hashes[0], readSettings(), [this](const FetchedRecording& fetched) {
        const archive::RecordingEntry& entry = fetched.entry;
        // The battery label leads when there is one, with the source name in parentheses;
        // otherwise the source name alone.
        const QString name = entry.labels.battery.isEmpty()
                                 ? entry.provenance.name
                                 : entry.labels.battery + QStringLiteral(" (") +
                                       entry.provenance.name + QLatin1Char(')');
        if (!fetched.file) {
            seams_->information(this, windowtext::ComparisonFailed().arg(name, fetched.file.error));
            return;
        }
        if (auto error = comparedImage_.loadFileBytes(*fetched.file.value, entry.provenance.name)) {
            seams_->information(this, windowtext::ComparisonFailed().arg(name, *error));
            return;
        }
        comparedName_ = name;
        comparedStart_ = entry.provenance.connectedOn;
        comparedEnd_ = entry.provenance.disconnectedOn;
        startComparison();
    });
}

// Needs a shown run, because its settings drive the compared run. Cancelling first leaves one
// comparison run at a time. A file comparison keeps the shown run's period, since its start and
// end were cleared. The compared recording is decoded from a fresh DecoderState.
void MainWindow::startComparison() {
    if (!chartShows_ || !controlStates(state()).compare)
        return;
    comparing_ = true;
    ComparisonTab* tab = widgets_->resultColumn()->comparisonTab();
    tab->showWaiting(comparedName_);
    widgets_->resultColumn()->showComparisonTab();
    // The settings of the run shown; the compared recording's own dates where it has them.
    ProcessingSettings settings = chartShows_->settings;
    if (comparedStart_.isValid()) {
        settings.periodStart = comparedStart_;
        settings.periodEnd = comparedEnd_;
    }
    settings.imageSource = comparedName_;
    comparisonRun_->cancel();
    comparisonRun_->start(comparedImage_, settings, DecoderState{},
                          reportStyle(widgets_->reportBox()));
}

void MainWindow::comparisonFinished() {
    const RunOutcome& outcome = comparisonRun_->outcome();
    const std::shared_ptr<const ProcessingResult> result = comparisonRun_->result();
    // A cancelled run, a closing window or a comparison closed meanwhile leaves everything as it
    // is.
    if (outcome.cancelled || closing_ || !comparing_)
        return;
    QString problem = outcome.failure;
    // The worker's own failure text wins. Without one, a missing result or a result without a
    // recording gives RecordingNotClosed when a recording start was seen, and NoRecording
    // otherwise.
    if (problem.isEmpty() && (!result || !hasRecording(*result)))
        problem = outcome.hasRecordingStart ? windowtext::RecordingNotClosed()
                                            : windowtext::NoRecording();
    // The recording shown may have gone meanwhile; its next run compares again.
    if (!chartShows_ || !state().chartShowsImage)
        return;
    if (!problem.isEmpty()) {
        seams_->information(this, windowtext::ComparisonFailed().arg(comparedName_, problem));
        // A failed comparison is closed completely, so the tab does not keep waiting.
        closeComparison();
        return;
    }
    // Setting comparedShows_ is what lets alignComparison act later.
    comparedShows_ = result;
    const double offset = comparisonOffset();
    chart()->showComparison(comparisonRun_->takePyramids(), offset);
    widgets_->measuringStatistics()->setComparisonIndex(comparisonRun_->takeRangeStatistics(),
                                                        offset);
    ComparisonTab* tab = widgets_->resultColumn()->comparisonTab();
    // Aligning on the clock needs a start moment on both sides.
    tab->setClockAlignmentPossible(comparedStart_.isValid() &&
                                   chartShows_->settings.periodStart.isValid());
    const ProcessingSettings& own = chartShows_->settings;
    tab->show({imageSource_, periodText(own.periodStart, own.periodEnd),
               summaryLineOf(*chartShows_, run_->outcome().state), chartShows_->days},
              {comparedName_, periodText(comparedStart_, comparedEnd_),
               summaryLineOf(*result, outcome.state), result->days});
}

double MainWindow::comparisonOffset() const {
    const ComparisonTab* tab = widgets_->resultColumn()->comparisonTab();
    if (!chartShows_ || tab->alignment() != ComparisonAlignment::OnClock ||
        !comparedStart_.isValid() || !chartShows_->settings.periodStart.isValid())
        return 0;
    const double seconds =
        double(chartShows_->settings.periodStart.msecsTo(comparedStart_)) / 1000.0;
    return seconds / chartShows_->secondsPerUnit;
}

void MainWindow::alignComparison() {
    // Does nothing before a comparison result has been drawn.
    if (!comparedShows_)
        return;
    const double offset = comparisonOffset();
    chart()->setComparisonOffset(offset);
    widgets_->measuringStatistics()->setComparisonOffset(offset);
}

void MainWindow::closeComparison() {
    comparing_ = false;
    // Also drops a comparison queued for an archived recording that is still opening.
    pendingComparison_.clear();
    comparisonRun_->cancel();
    chart()->clearComparison();
    widgets_->measuringStatistics()->clearComparison();
    widgets_->resultColumn()->comparisonTab()->clear();
    comparedShows_.reset();
}

} // namespace veltrano
