/*
 * Implements the main window's handlers and wiring. The constructor connects the signals of the
 * top row, result column, chart area, notes and comparison tabs, link adapter and runs to the
 * window's slots and to the progress bars. Each change of the WindowStateModel goes through
 * applyState to the controls, the configuration window and the exports. A run goes process() →
 * ProcessingRun::start → finished → runFinished, which defers reportRun to the next event-loop
 * turn; an open asked for meanwhile waits in deferredOpen_. Closing and destruction both set
 * closing_ first, halt the bars, cancel both runs and wait for the exports.
 */
#include "mainwindow.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>

#include "aboutpage.h"
#include "archivekeeper.h"
#include "chart/chartview.h"
#include "chart/measuringstatistics.h"
#include "chart/navigationbox.h"
#include "chart/overviewstrip.h"
#include "chart/paperchart.h"
#include "chartarea.h"
#include "comparisontab.h"
#include "configurationwindow.h"
#include "eventtable.h"
#include "exportactions.h"
#include "keychecks.h"
#include "link/linkcontroller.h"
#include "link/linktexts.h"
#include "linkadapter.h"
#include "mainwidgets.h"
#include "notestab.h"
#include "paper/reportpdf.h"
#include "paper/reportview.h"
#include "printactions.h"
#include "processingrun.h"
#include "progressbars.h"
#include "resultcolumn.h"
#include "toprow.h"
#include "uiseams.h"
#include "windowtexts.h"

namespace veltrano {

// keyFilter_ is declared, and so built, before widgets_, which receives it. The two event vectors
// get EventList::kCapacity elements up front because runFinished copies exactly that many values
// into them.
MainWindow::MainWindow(UiSeams* seams, const WorkSeams& work, QWidget* parent)
    : QMainWindow(parent), seams_(seams), model_(new WindowStateModel(this)),
      keyFilter_(new NumberKeyFilter(seams, this)),
      widgets_(std::make_unique<MainWidgets>(
          this, keyFilter_, [this](const QString& text) { seams_->information(this, text); },
          work.barPacing)),
      eventStarts_(EventList::kCapacity), eventEnds_(EventList::kCapacity),
      run_(std::make_unique<ProcessingRun>(work.process)),
      aboutPage_(std::make_unique<AboutPage>()), comparisonRun_(std::make_unique<ProcessingRun>()),
      notes_(std::make_unique<RecordingNotes>()) {
    setAcceptDrops(true);
    // The navigation gets the two vectors here once; runFinished refills these same vectors in
    // place and never resizes them.
    navigation()->setEventList(eventStarts_, eventEnds_);
    printActions_ = std::make_unique<PrintActions>(this, *seams_);
    exports_ = new ExportActions(*this, *seams_, work.beforeExport, this);
    linkAdapter_ = new LinkAdapter(*model_, *seams_, this);
    // A download is a new image: its source becomes the download's end time, and the new
    // generation makes answers about the older image change nothing.
    connect(linkAdapter_, &LinkAdapter::imageDownloaded, this, [this] {
        imageSource_ = imageSourceOfDownload(QDateTime::currentDateTime());
        ++imageGeneration_;
        keepDownload();
    });
    deviceFinder_ = std::make_unique<UdevDeviceFinder>();
    // deviceFinder_ is created just before and passed by reference; it is declared before link_,
    // so it outlives it.
    link_ = std::make_unique<LinkController>(image_, *deviceFinder_, *linkAdapter_,
                                             work.linkTimeouts, this);
    link_->setObjectName(QStringLiteral("link"));

    const TopRow* top = widgets_->topRow();
    connect(top, &TopRow::openImageRequested, this, &MainWindow::chooseImageToOpen);
    connect(top, &TopRow::saveImageRequested, this, &MainWindow::saveImage);
    connect(top, &TopRow::processRequested, this, &MainWindow::process);
    connect(top, &TopRow::configurationRequested, this, &MainWindow::showConfigurationWindow);
    connect(top, &TopRow::archiveRequested, this, &MainWindow::showArchive);
    connect(top, &TopRow::languageChosen, this, &MainWindow::languageChosen);
    connect(top, &TopRow::connectRequested, this, &MainWindow::connectLogger);
    connect(top, &TopRow::disconnectRequested, this, &MainWindow::disconnectLogger);
    connect(top, &TopRow::downloadRequested, this, &MainWindow::startDownload);
    connect(top, &TopRow::eraseRequested, this, &MainWindow::eraseLogger);
    connect(linkAdapter_, &LinkAdapter::statusChanged, top, &TopRow::setStatus);

    ResultColumn* column = widgets_->resultColumn();
    connect(column, &ResultColumn::aboutRequested, this, &MainWindow::openAboutPage);
    connect(column, &ResultColumn::printReportRequested, this, &MainWindow::printReport);
    connect(column, &ResultColumn::printChartRequested, this, &MainWindow::previewChartPrint);
    connect(column, &ResultColumn::eventChosen, navigation(), &NavigationBox::showChosenEvent);
    column->addReportActions(exports_->reportActions());

    ChartArea* area = widgets_->chartArea();
    area->addActions(exports_->chartActions());
    connect(area, &ChartArea::noteRequested, this, &MainWindow::requestNote);
    const NotesTab* notes = column->notesTab();
    connect(notes, &NotesTab::addRequested, this, &MainWindow::requestNoteFromTab);
    connect(notes, &NotesTab::changeRequested, this, &MainWindow::requestNoteChange);
    connect(notes, &NotesTab::removeRequested, this, &MainWindow::requestNoteRemoval);
    connect(notes, &NotesTab::noteChosen, this, &MainWindow::showNote);
    const ComparisonTab* comparison = column->comparisonTab();
    connect(comparison, &ComparisonTab::compareWithFileRequested, this,
            &MainWindow::compareWithFile);
    connect(comparison, &ComparisonTab::compareWithArchiveRequested, this,
            &MainWindow::compareWithArchive);
    connect(comparison, &ComparisonTab::alignmentChanged, this, &MainWindow::alignComparison);
    connect(comparison, &ComparisonTab::closeRequested, this, &MainWindow::closeComparison);
    // The comparison has its own run and finish handler; it does not go through runFinished or the
    // model's run state.
    connect(comparisonRun_.get(), &ProcessingRun::finished, this, &MainWindow::comparisonFinished);
    connect(area, &ChartArea::cancelExportRequested, exports_, &ExportActions::cancel);
    // Toggling the markers can change which exports are possible, so their enabled state is
    // reevaluated.
    connect(chart()->markersCheckBox(), &QCheckBox::toggled, exports_,
            &ExportActions::updateEnabled);
    // The bars show the work's progress; which of them shows follows the state.
    const ProgressBars* bars = area->progressBars();
    connect(linkAdapter_, &LinkAdapter::downloadStepped, bars, &ProgressBars::stepDownload);
    connect(linkAdapter_, &LinkAdapter::downloadDropped, bars, &ProgressBars::dropDownload);
    connect(run_.get(), &ProcessingRun::progressed, bars, &ProgressBars::stepProcessing);
    connect(exports_, &ExportActions::progressed, bars, &ProgressBars::showExportProgress);

    connect(exports_, &ExportActions::started, model_, &WindowStateModel::exportStarted);
    connect(exports_, &ExportActions::ended, model_, &WindowStateModel::exportEnded);
    connect(model_, &WindowStateModel::changed, this, &MainWindow::applyState);
    connect(run_.get(), &ProcessingRun::finished, this, &MainWindow::runFinished);
    // Applied once so the controls match the model's start state before any change arrives.
    applyState();
}

MainWindow::~MainWindow() {
    // Set first so a run finishing during teardown takes runFinished's short path. The same steps
    // as closeEvent, for a window destroyed without being closed.
    closing_ = true;
    widgets_->chartArea()->progressBars()->halt();
    run_->cancel();
    comparisonRun_->cancel();
    exports_->cancelAndWait();
}

void MainWindow::setConfigurationWindow(ConfigurationWindow* window) {
    configurationWindow_ = window;
    applyState();
}

void MainWindow::setNotice(QWidget* notice) {
    linkAdapter_->setNotice(notice);
}

const WindowState& MainWindow::state() const {
    return model_->state();
}

const ProcessingResult* MainWindow::result() const {
    return run_->result().get();
}

ChartView* MainWindow::chart() const {
    return widgets_->chart();
}

NavigationBox* MainWindow::navigation() const {
    return widgets_->navigation();
}

void MainWindow::applyState() {
    // Every control's enabled or visible state is derived from the model's state alone, so any
    // handler only has to change the model.
    const ControlStates controls = controlStates(state());
    widgets_->apply(controls);
    if (configurationWindow_)
        configurationWindow_->setIntervalSettingEnabled(controls.intervalSetting);
    exports_->updateEnabled();
}

ProcessingSettings MainWindow::readSettings() const {
    return widgets_->readSettings();
}

void MainWindow::showSettings(const ProcessingSettings& settings) {
    widgets_->showSettings(settings);
}

QWidget* MainWindow::filterGroup() const {
    return widgets_->topRow()->filterGroup();
}

void MainWindow::showLanguage(Language language) {
    widgets_->topRow()->showLanguage(language);
}

bool MainWindow::downloadMayGo(const QString& question) {
    const WindowState& now = state();
    // Asks only when there is an unsaved download or a download is running; otherwise it returns
    // true at once.
    if (!now.unsavedDownload && now.link != LinkActivity::Downloading)
        return true;
    return seams_->question(this, question);
}

void MainWindow::chooseImageToOpen() {
    const QString path = seams_->openFileName(this);
    if (!path.isEmpty())
        openImage(path);
}

bool MainWindow::imageMayBeReplaced() {
    // A running download is refused outright with a message; otherwise an unsaved download is put
    // to the user as a question.
    if (state().link == LinkActivity::Downloading) {
        seams_->information(this, windowtext::OpenDuringDownload());
        return false;
    }
    return downloadMayGo(windowtext::DiscardDownload());
}

bool MainWindow::openImage(const QString& path) {
    if (!imageMayBeReplaced())
        return false;
    // During a run only the last open asked for is kept, and it returns true as if done. The
    // stored call goes through openImage again, so the checks above are repeated once the run has
    // ended.
    if (state().processing) {
        deferredOpen_ = [this, path] { openImage(path); };
        return true;
    }
    // On a load error the message is shown and the window's source, generation and state stay
    // untouched.
    if (auto error = image_.load(path)) {
        seams_->information(this, *error);
        return false;
    }
    imageSource_ = imageSourceOfFile(path);
    // Bumping the generation makes reportRun read the notes again after the next completed run of
    // this image.
    ++imageGeneration_;
    widgets_->setStatus(linktext::DataReady());
    model_->imageOpened();
    return true;
}

void MainWindow::saveImage() {
    const QString path = seams_->saveFileName(this);
    if (path.isEmpty())
        return;
    if (auto error = image_.save(path))
        seams_->information(this, *error);
    else
        model_->imageSaved();
}

void MainWindow::process() {
    if (state().processing || state().link == LinkActivity::Downloading)
        return;
    ProcessingSettings settings = readSettings();
    settings.imageSource = imageSource_;
    Limits limits;
    // A bad filter value stops the run before anything is cleared; the message is shown and, when
    // the error names a field, that field gets the focus.
    if (auto error = readLimits(settings, limits)) {
        seams_->information(this, error->message);
        if (error->field)
            widgets_->topRow()->focusFilterField(*error->field);
        return;
    }
    // The chart, comparison, strip, index and navigation are reset before the model says
    // processing, so nothing shows figures of the previous run meanwhile.
    chart()->startProcessing(settings.timeUnit);
    // The comparison is processed again with the new run's settings once it has ended.
    comparisonRun_->cancel();
    chart()->clearComparison();
    widgets_->measuringStatistics()->clearComparison();
    widgets_->overviewStrip()->clear();
    widgets_->measuringStatistics()->clearIndex();
    navigation()->setUnit(settings.timeUnit);
    navigation()->forgetShownEvent();
    emit runStarting();
    model_->runStarted();
    // The run starts from the decoder state kept from earlier runs and takes the report box's
    // current style.
    run_->start(image_, settings, decoderState_, reportStyle(widgets_->reportBox()));
}

void MainWindow::runFinished() {
    const RunOutcome& outcome = run_->outcome();
    const std::shared_ptr<const ProcessingResult> result = run_->result();
    // A failed but not cancelled run still hands on its decoder state; only a cancelled one leaves
    // the previous state.
    if (!outcome.cancelled)
        decoderState_ = outcome.state;
    // No result, a cancel or a closing window: the run ends as not completed and the chart leaves
    // its processing view, with nothing else shown.
    if (!result || outcome.cancelled || closing_) {
        model_->runEnded(false);
        chart()->endProcessing();
        emit runEnded();
        return;
    }
    // Exactly kCapacity values are copied from each of the result's arrays into the vectors the
    // navigation reads.
    std::copy_n(result->eventList.start.get(), EventList::kCapacity, eventStarts_.begin());
    std::copy_n(result->eventList.end.get(), EventList::kCapacity, eventEnds_.begin());
    // A report document prepared by the run is taken over whole; without one the plain report text
    // is shown.
    if (std::unique_ptr<QTextDocument> report = run_->takeReport())
        showReportDocument(widgets_->reportBox(), std::move(report));
    else
        showReport(widgets_->reportBox(), result->report);
    // With thousands of events the report box's hand-over and the rest each hold up the
    // window for tens of milliseconds: the rest comes on the next turn of the event loop. The
    // run counts as going on until then, so nothing can start in between.
    QTimer::singleShot(0, this, [this, result] {
        // Checked again because the window may start closing between the finish and this turn of
        // the event loop.
        if (closing_) {
            model_->runEnded(false);
            chart()->endProcessing();
            emit runEnded();
            return;
        }
        reportRun(result, run_->outcome());
        emit runEnded();
        // The member is emptied before the stored open runs, so it runs once and whatever it
        // stores itself is kept.
        if (deferredOpen_)
            std::exchange(deferredOpen_, {})();
    });
}

void MainWindow::reportRun(const std::shared_ptr<const ProcessingResult>& result,
                           const RunOutcome& outcome) {
    // Example: no failure and a recording present but not closed gives completed true, yet problem
    // becomes RecordingNotClosed (or NoRecording without a recording start), so the chart is drawn
    // and the message still shown.
    QString problem = outcome.failure;
    // A recording cut off before its end is shown as a closed one, but without a summary.
    const bool completed = problem.isEmpty() && hasRecording(*result);
    model_->runEnded(completed);
    if (completed)
        widgets_->setStatus(windowtext::Processed());
    if (problem.isEmpty() && !result->completed) {
        problem = outcome.hasRecordingStart ? windowtext::RecordingNotClosed()
                                            : windowtext::NoRecording();
    }
    if (completed) {
        // With the limits the run used, whatever the edits hold since.
        showRecording(*chart(), recordingFrame(*result), runFill(*result), run_->takePyramids());
        chartShows_ = result;
        // The strip reads the chart's pyramid; the index reads the samples chartShows_ holds.
        widgets_->overviewStrip()->fill(result->events, result->secondsPerUnit);
        widgets_->measuringStatistics()->setIndex(run_->takeRangeStatistics());
        model_->chartDrawn();
    } else {
        chart()->endProcessing();
    }
    // nullptr empties the events, days and bands beside the report when the run did not complete.
    widgets_->showRun(completed ? result : nullptr);
    // Notes are read only when the image changed since they were last read; otherwise the notes
    // held are drawn again in the new run's unit.
    if (completed && notesGeneration_ != imageGeneration_)
        readNotes();
    else if (completed)
        showNotes(*notes_); // in the run's unit and from its start
    // An active comparison is processed again with this run's settings; otherwise a pending
    // comparison from the archive is started, and cleared so it is used only once.
    if (completed && comparing_)
        startComparison();
    else if (completed && !pendingComparison_.isEmpty())
        compareArchived({std::exchange(pendingComparison_, {})});
    // The run's messages and the problem come last, after the chart, report and notes are already
    // on screen.
    for (const QString& message : result->messages)
        seams_->information(this, message);
    if (!problem.isEmpty())
        seams_->information(this, problem);
}

void MainWindow::showConfigurationWindow() {
    // Without a configuration window the request does nothing.
    if (!configurationWindow_)
        return;
    configurationWindow_->show();
    configurationWindow_->raise();
    configurationWindow_->activateWindow();
}

void MainWindow::openAboutPage() {
    // An empty path means no about page is available, so the user gets a message instead of an
    // opened URL.
    const QString path = aboutPage_->path();
    if (path.isEmpty())
        seams_->information(this, windowtext::AboutPageMissing());
    else
        seams_->openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::printReport() {
    printActions_->printReport(*widgets_->reportBox()->document());
}

void MainWindow::previewChartPrint() {
    printActions_->previewChart(*chart());
}

void MainWindow::connectLogger() {
    link_->connectLogger();
}

void MainWindow::disconnectLogger() {
    link_->disconnectLogger();
}

void MainWindow::startDownload() {
    // A download replaces the image; a run must never see that, and the logger serves one
    // conversation at a time.
    if (!controlStates(state()).receiveData || !downloadMayGo(windowtext::DiscardDownload()))
        return;
    link_->startDownload();
}

void MainWindow::eraseLogger() {
    if (!controlStates(state()).erase || !downloadMayGo(windowtext::EraseUnsaved()))
        return;
    link_->erase();
}

void MainWindow::sendIntervals(int voltageIndex, int temperatureIndex) {
    if (!controlStates(state()).intervalSetting)
        return;
    // The configuration window closes only when setIntervals reports that the intervals were sent.
    if (link_->setIntervals(voltageIndex, temperatureIndex) && configurationWindow_)
        configurationWindow_->close();
}

std::shared_ptr<const ProcessingResult> MainWindow::exportableRun() const {
    std::shared_ptr<const ProcessingResult> run = run_->result();
    // Exports get a result only while they are enabled and the last run holds a recording;
    // otherwise nullptr.
    return controlStates(state()).exports && run && hasRecording(*run) ? run : nullptr;
}

ChartPicture MainWindow::chartPicture(PictureFormat format) const {
    return widgets_->chartArea()->picture(format);
}

ReportPdfDrawings MainWindow::reportDrawings(const ProcessingResult& run) const {
    // The drawings may reuse the chart only when the chart shows this very result, compared by
    // address.
    return widgets_->chartArea()->reportDrawings(run, chartShows_.get() == &run);
}

std::optional<std::pair<double, double>> MainWindow::measuringRange() const {
    return widgets_->chartArea()->measuringRange();
}

ReportStyle MainWindow::reportBoxStyle() const {
    return reportStyle(widgets_->reportBox());
}

namespace {
// The one local file a drag carries, or an empty string.
QString droppedFile(const QMimeData* data) {
    // Accepted only when the drag carries exactly one URL and it is a local file.
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}
} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any other drag is left unaccepted, so the window refuses it.
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openImage(path);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close while already closing does not ask again; a declined question keeps the window open.
    if (!closing_ && !downloadMayGo(windowtext::DiscardDownload())) {
        event->ignore();
        return;
    }
    closing_ = true;
    widgets_->chartArea()->progressBars()->halt();
    run_->cancel();
    comparisonRun_->cancel();
    exports_->cancelAndWait();
    QMainWindow::closeEvent(event);
    // Emitted after the runs and exports have stopped and the base class has handled the event.
    emit closed();
}

} // namespace veltrano
