#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "analysis/languages.h"
#include "analysis/processing.h"
#include "exportactions.h"
#include "exportrun.h"
#include "link/linkcontroller.h"
#include "processingrun.h"
#include "recording/decoder.h"
#include "recording/memoryimage.h"
#include "windowstate.h"

namespace veltrano {

class AboutPage;
class ArchiveKeeper;
class ArchiveWindow;
struct FetchedRecording;
struct KeptImage;
struct RecordingNotes;
namespace archive {
struct Note;
struct Provenance;
} // namespace archive
class BarPacing;
class ChartView;
class ConfigurationWindow;
class DeviceFinder;
class LinkAdapter;
class LinkController;
class MainWidgets;
class NavigationBox;
class NumberKeyFilter;
class PrintActions;
class UiSeams;

// What the main window's work runs with, the program's own unless given. Tests hold a run or
// an export in progress and step the bars by hand through these, as they answer the dialogs
// through UiSeams.
struct WorkSeams {
    // What a run calls on its worker.
    ProcessingRun::ProcessFunction process = ProcessingRun::processWholeImage;
    // The pace of the bars that run out after their work; a step each 20 ms when none.
    BarPacing* barPacing = nullptr;
    // Called on an export's worker before it writes.
    ExportRun::BeforeJob beforeExport;
    // How long the link waits for the logger.
    LinkTimeouts linkTimeouts;
};

// The main window: owns the memory image, the processing runs and the link, and keeps the
// window's state; its handlers read the controls, call the core and show what comes back.
// The link and the exports are child objects named "link" and "exportActions".
class MainWindow : public QMainWindow, private ExportSource {
    Q_OBJECT
public:
    explicit MainWindow(UiSeams* seams, const WorkSeams& work = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setConfigurationWindow(ConfigurationWindow* window);
    // The notice shown while the logger takes over new intervals.
    void setNotice(QWidget* notice);
    ConfigurationWindow* configurationWindow() const { return configurationWindow_; }

    const WindowState& state() const;
    // The image as downloaded or opened.
    const MemoryImage& image() const { return image_; }
    // The last finished run; nullptr during a run and before the first.
    const ProcessingResult* result() const;
    ChartView* chart() const;
    NavigationBox* navigation() const;

    // The settings of a run as the controls hold them now.
    ProcessingSettings readSettings() const;
    // Puts the six filter texts, the two filter units and the time unit of `settings` into
    // the controls; the dates stay as they are.
    void showSettings(const ProcessingSettings& settings);
    // "Filter instellingen", whose context menu the remembered settings extend.
    QWidget* filterGroup() const;
    // "Taal" shows the language the window speaks.
    void showLanguage(Language language);
    bool isConnected() const { return state().connected; }
    bool isProcessing() const { return state().processing; }
    bool isExporting() const { return state().exporting; }

    // The archive that downloads go into and "Archief" shows; none: the window works
    // without one.
    void setArchive(ArchiveKeeper* keeper, ArchiveWindow* window);
    ArchiveWindow* archiveWindow() const { return archiveWindow_; }
    // "Downloads bewaren in het archief".
    bool keepsDownloads() const { return keepDownloads_; }
    void setKeepDownloads(bool keep);

    // The file part of "Data openen". During a run the open waits for the run's end, so
    // one report always belongs to one image; during a download it is refused.
    bool openImage(const QString& path);

public slots:
    // "Data openen": the file dialog, then openImage().
    void chooseImageToOpen();
    // "Data opslaan".
    void saveImage();
    // "Data verwerken", "Filters toepassen", "Tijdeenheid", Enter.
    void process();
    void showConfigurationWindow();
    // "Archief…".
    void showArchive();
    // Opens a recording of the archive as "Data openen" opens a file, with its dates.
    void openArchived(const QString& hash);
    // "Geopend beeld toevoegen": the image the window holds into the archive.
    void addImageToArchive();
    void addFilesToArchive(const QStringList& paths);
    void openAboutPage();
    // "Calamiteiten overzicht" of "Printen".
    void printReport();
    // "Grafiek" of "Printen": the print preview.
    void previewChartPrint();
    void connectLogger();
    void disconnectLogger();
    void startDownload();
    void eraseLogger();
    // "Meetintervallen instellen" of the configuration window.
    void sendIntervals(int voltageIndex, int temperatureIndex);

signals:
    void closed();
    // A processing run starts with the settings the controls hold.
    void runStarting();
    // A processing run has ended and the window shows what it found: completed, failed or
    // cancelled.
    void runEnded();
    // A language chosen in "Taal", for the next start.
    void languageChosen(veltrano::Language language);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A file dropped on the window opens as "Data openen" with that file would.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyState();
    void runFinished();
    void reportRun(const std::shared_ptr<const ProcessingResult>& result,
                   const RunOutcome& outcome);
    // Asks before an action that would throw away a download not saved yet.
    bool downloadMayGo(const QString& question);
    // Whether a new image may replace the one held now, as for "Data openen".
    bool imageMayBeReplaced();
    void keepDownload();
    // Shows a recording read from the archive; `askedAt`: the image generation the user was
    // asked about when it was opened.
    void showFetched(const FetchedRecording& fetched, quint64 askedAt);
    void sayKept(const KeptImage& kept, const QString& what);
    // Where the image held now came from, for the archive.
    archive::Provenance provenanceNow(const ProcessingSettings& settings, bool download) const;

    // The notes of the recording the chart shows: read after a run of a new image, shown on
    // the chart, in "Overzicht" and in "Notities".
    void readNotes();
    void showNotes(const RecordingNotes& notes);
    // Asks for a note's text and keeps it, at `begin` or over `begin` to `end` in the unit.
    void requestNote(double begin, std::optional<double> end);
    // "Notitie toevoegen…" of "Notities": over the measuring lines, or at the view's middle.
    void requestNoteFromTab();
    void requestNoteChange(const archive::Note& note);
    void requestNoteRemoval(const archive::Note& note);
    // A change's answer: the notes as they are now, or why the change failed.
    void noteChanged(const RecordingNotes& notes, quint64 askedAt);
    // A row of "Notities" was chosen: its moment or stretch in the chart.
    void showNote(double beginSeconds, std::optional<double> endSeconds);

    // The comparison: a second recording processed with the settings of the run shown, drawn
    // over it, its figures beside the recording's in "Vergelijking".
    void compareWithFile();
    void compareWithArchive();
    // From "Archief": two recordings, the first opened and processed, or one compared with
    // the recording shown.
    void compareArchived(const QStringList& hashes);
    // Processes the compared image; again after each run of the recording shown.
    void startComparison();
    void comparisonFinished();
    void alignComparison();
    void closeComparison();
    // Where the compared recording stands on the time axis, in the unit of the run shown.
    double comparisonOffset() const;

    // What the exports read.
    std::shared_ptr<const ProcessingResult> exportableRun() const override;
    ChartPicture chartPicture(PictureFormat format) const override;
    ReportPdfDrawings reportDrawings(const ProcessingResult& run) const override;
    std::optional<std::pair<double, double>> measuringRange() const override;
    ReportStyle reportBoxStyle() const override;
    QStringList reportNotes() const override;
    QWidget* dialogParent() override { return this; }

    UiSeams* seams_;
    WindowStateModel* model_;
    NumberKeyFilter* keyFilter_;
    std::unique_ptr<MainWidgets> widgets_;
    MemoryImage image_;
    DecoderState decoderState_; // calibration and intervals, kept from run to run
    // The result whose arrays the chart draws; held, no run writes into it.
    std::shared_ptr<const ProcessingResult> chartShows_;
    // The event list navigation reads, kept apart from the buffers runs write into.
    std::vector<long double> eventStarts_, eventEnds_;
    std::unique_ptr<ProcessingRun> run_;
    std::unique_ptr<DeviceFinder> deviceFinder_;
    LinkAdapter* linkAdapter_;
    std::unique_ptr<LinkController> link_;
    ExportActions* exports_;
    std::unique_ptr<PrintActions> printActions_;
    std::unique_ptr<AboutPage> aboutPage_;
    ConfigurationWindow* configurationWindow_ = nullptr;
    bool closing_ = false;
    // An open asked for during a run, done when the run has ended.
    std::function<void()> deferredOpen_;
    ArchiveKeeper* archive_ = nullptr;
    ArchiveWindow* archiveWindow_ = nullptr;
    bool keepDownloads_ = true;
    // Counts the images the window has held: an answer about an older one changes nothing.
    quint64 imageGeneration_ = 0;
    QString imageSource_; // the opened file's name, or the download's end
    // The compared recording: its image, name and dates (when known), its run and the
    // result whose arrays the measuring lines read.
    MemoryImage comparedImage_;
    QString comparedName_;
    QDateTime comparedStart_, comparedEnd_;
    bool comparing_ = false;
    std::unique_ptr<ProcessingRun> comparisonRun_;
    std::shared_ptr<const ProcessingResult> comparedShows_;
    // A recording of the archive to compare once the one opened with it has been processed.
    QString pendingComparison_;
    // The notes shown, and the image generation they were read for.
    std::unique_ptr<RecordingNotes> notes_;
    quint64 notesGeneration_ = ~quint64(0);
};

} // namespace veltrano
