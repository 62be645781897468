/*
 * Wires each export entry to a save dialog and a job for the ExportRun member `run_`. Every slot
 * first checks exportable(), asks for a path, and checks again after the dialog, because the
 * dialog ran its own event loop. It then takes what is drawn on the UI thread and passes start() a
 * lambda that holds the run's shared_ptr and those drawings by value. `run_` reports back through
 * progressed, which is forwarded, and through finished(), which emits ended() and shows any error.
 * The actions' enabled state is set only in updateEnabled().
 */
#include "exportactions.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "recording/safesave.h"
#include "uiseams.h"

namespace veltrano {

namespace {

// The dialog's title is the entry's text without its dots.
QString titleOf(const QString& entry) {
    // U+2026 is the ellipsis "…", so "Rapport opslaan als PDF…" gives "Rapport opslaan als PDF";
    // an entry without one is returned unchanged.
    return entry.endsWith(QChar(0x2026)) ? entry.chopped(1) : entry;
}

// The file dialogs' filters; their "(*.csv)" part also gives the name its extension.
QString csvFilter() {
    // Translated in the "veltrano::ExportActions" context, the same one the class's tr() calls
    // use.
    return QCoreApplication::translate("veltrano::ExportActions", "CSV-bestand (*.csv)");
}

// The temperatures' file beside the voltages' one: "temperatuur" for the last "spanning" in
// its name, or "-temperatuur" added to it.
QString rangeTemperaturePath(const QString& voltagePath) {
    // Example: "/data/bereik-spanning.csv" gives "/data/bereik-temperatuur.csv", and "meting.txt"
    // gives "meting-temperatuur.txt".
    const QFileInfo info(voltagePath);
    // completeBaseName keeps every dot but the last, so "a.b.csv" works on "a.b".
    QString name = info.completeBaseName();
    // The search ignores case and takes the last match, so "SPANNING-spanning" has only its second
    // word replaced.
    const qsizetype at = name.lastIndexOf(QStringLiteral("spanning"), -1, Qt::CaseInsensitive);
    // The 8 is the length of "spanning"; the replacement is always written in lower case.
    if (at >= 0)
        name.replace(at, 8, QStringLiteral("temperatuur"));
    else
        name += QStringLiteral("-temperatuur");
    // A chosen name without a suffix still gives the temperatures a ".csv" file.
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("csv") : info.suffix();
    return info.dir().filePath(name + QLatin1Char('.') + suffix);
}
// Shared by the picture dialog, where it is one of three choices, and by the report dialog.
QString pdfFilter() {
    return QCoreApplication::translate("veltrano::ExportActions", "PDF-document (*.pdf)");
}

} // namespace

// csvAction() reads `csvActions_` at index CsvExport(k), so each entry's place decides which
// export its action triggers.
ExportActions::ExportActions(ExportSource& source, UiSeams& seams, ExportRun::BeforeJob beforeJob,
                             QObject* parent)
    : QObject(parent), source_(source), seams_(seams),
      chartPicture_(new QAction(exporttext::ChartPicture(), this)),
      csvActions_{new QAction(exporttext::VoltageCsv(), this),
                  new QAction(exporttext::TemperatureCsv(), this),
                  new QAction(exporttext::EventsCsv(), this),
                  new QAction(exporttext::DaysCsv(), this),
                  new QAction(exporttext::BandsCsv(), this)},
      rangeCsv_(new QAction(exporttext::RangeCsv(), this)),
      reportPdf_(new QAction(exporttext::ReportPdf(), this)), run_(std::move(beforeJob)) {
    setObjectName(QStringLiteral("exportActions"));
    connect(&run_, &ExportRun::progressed, this, &ExportActions::progressed);
    connect(&run_, &ExportRun::finished, this, &ExportActions::finished);
    connect(chartPicture_, &QAction::triggered, this, &ExportActions::saveChartPicture);
    // Each lambda captures its own `kind` by value, so every action calls exportCsv with the kind
    // at its index.
    for (std::size_t k = 0; k < csvActions_.size(); ++k) {
        const auto kind = CsvExport(k);
        connect(csvAction(kind), &QAction::triggered, this, [this, kind] { exportCsv(kind); });
    }
    connect(rangeCsv_, &QAction::triggered, this, &ExportActions::exportRange);
    connect(reportPdf_, &QAction::triggered, this, &ExportActions::saveReportPdf);
    // The actions start out as the state allows at construction; later changes need another call
    // from outside.
    updateEnabled();
}

ExportActions::~ExportActions() = default;

std::shared_ptr<const ProcessingResult> ExportActions::exportable() const {
    return source_.exportableRun();
}

QAction* ExportActions::csvAction(CsvExport kind) const {
    return csvActions_[std::size_t(kind)];
}

QList<QAction*> ExportActions::chartActions() const {
    return {chartPicture_, csvAction(CsvExport::Voltage), csvAction(CsvExport::Temperature),
            rangeCsv_};
}

QList<QAction*> ExportActions::reportActions() const {
    return {csvAction(CsvExport::Events), csvAction(CsvExport::Days), csvAction(CsvExport::Bands),
            reportPdf_};
}

// The range action needs a run and the measuring lines as well; the others need only a run.
void ExportActions::updateEnabled() {
    const bool offered = exportable() != nullptr;
    for (QAction* csv : csvActions_)
        csv->setEnabled(offered);
    chartPicture_->setEnabled(offered);
    reportPdf_->setEnabled(offered);
    rangeCsv_->setEnabled(offered && source_.measuringRange());
}

// While an export is running, run_.start() refuses and the chosen path is dropped without a
// message or started().
void ExportActions::start(const QString& path, ExportRun::Job job) {
    if (run_.start(path, std::move(job)))
        emit started();
}

void ExportActions::cancel() {
    run_.cancel();
}

// A cancelled outcome carries no error, so a cancel ends without a message.
void ExportActions::finished() {
    const ExportOutcome& outcome = run_.outcome();
    emit ended();
    if (outcome.error)
        seams_.information(source_.dialogParent(), *outcome.error);
}

void ExportActions::saveChartPicture() {
    if (!exportable())
        return;
    const QString path = seams_.saveFileName(
        source_.dialogParent(),
        {titleOf(exporttext::ChartPicture()),
         {tr("PNG-afbeelding (*.png)"), tr("SVG-tekening (*.svg)"), pdfFilter()},
         QStringLiteral("grafiek.png")});
    // The dialog ran an event loop of its own; ask again.
    if (path.isEmpty() || !exportable())
        return;
    // When no format is found for the chosen path, the user is told and nothing starts.
    const auto format = pictureFormatFor(path);
    if (!format) {
        seams_.information(source_.dialogParent(), pictureFormatMessage());
        return;
    }
    // The chart as it is shown now; the file is written from the drawing.
    auto picture = std::make_shared<const ChartPicture>(source_.chartPicture(*format));
    // The picture goes into memory first, so a drawing failure returns before saveBytes touches
    // the file on disk.
    start(path, [path, picture](const WriteControl& control) -> std::optional<QString> {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (auto error = writeChartPicture(*picture, buffer))
            return cannotSave(path, *error);
        control.progress(0.5);
        if (control.stopRequested())
            return writeCancelledText();
        return saveBytes(path, bytes);
    });
}

// The dialog's title comes from the action's own text, and the proposed name from
// csvExportWord(kind).
void ExportActions::exportCsv(CsvExport kind) {
    if (!exportable())
        return;
    const QString path =
        seams_.saveFileName(source_.dialogParent(), {titleOf(csvAction(kind)->text()),
                                                     {csvFilter()},
                                                     csvExportWord(kind) + QStringLiteral(".csv")});
    // Taken after the dialog; the job keeps this run even if the window moves on to another one.
    std::shared_ptr<const ProcessingResult> run = exportable();
    if (path.isEmpty() || !run)
        return;
    start(path, [kind, path, run](const WriteControl& control) {
        return saveCsv(kind, *run, run->settings, path, control);
    });
}

void ExportActions::exportRange() {
    if (!exportable() || !source_.measuringRange())
        return;
    const QString path = seams_.saveFileName(
        source_.dialogParent(),
        {titleOf(exporttext::RangeCsv()), {csvFilter()}, QStringLiteral("bereik-spanning.csv")});
    std::shared_ptr<const ProcessingResult> run = exportable();
    // The dialog ran an event loop of its own: the lines may have gone meanwhile.
    const std::optional<std::pair<double, double>> lines = source_.measuringRange();
    if (path.isEmpty() || !run || !lines)
        return;
    const auto [from, to] = *lines;
    const QString temperaturePath = rangeTemperaturePath(path);
    // The dialog asked about the chosen file only.
    if (QFileInfo::exists(temperaturePath) &&
        (!seams_.question(source_.dialogParent(),
                          tr("De temperaturen komen in \"%1\", dat al "
                             "bestaat. Vervangen?")
                              .arg(QDir::toNativeSeparators(temperaturePath))) ||
         !exportable()))
        return;
    start(path, [=](const WriteControl& control) -> std::optional<QString> {
        // The voltages fill 0 to 0.5 of the bar and the temperatures 0.5 to 1; a temperature share
        // of 0.4 shows as 0.7.
        const WriteControl voltages{control.cancelled, [&](double s) { control.progress(s / 2); }};
        const WriteControl temperatures{control.cancelled,
                                        [&](double s) { control.progress(0.5 + s / 2); }};
        // The temperatures go in while the voltages' file is still open: a failure of either
        // leaves both files as they were.
        std::optional<QString> temperatureError;
        // The temperatures' file is saved from inside the voltages' callback, and its failure is
        // returned as the callback's.
        auto error = saveFile(path, [&](QIODevice& file) -> std::optional<QString> {
            if (auto why = writeCsvRange(CsvExport::Voltage, *run, run->settings, from, to, file,
                                         voltages))
                return why;
            temperatureError = saveCsvRange(CsvExport::Temperature, *run, run->settings, from, to,
                                            temperaturePath, temperatures);
            return temperatureError;
        });
        // When the temperatures failed, their own message is returned, not what saveFile makes of
        // the callback's failure.
        return temperatureError ? temperatureError : error;
    });
}

void ExportActions::saveReportPdf() {
    if (!exportable())
        return;
    const QString path = seams_.saveFileName(
        source_.dialogParent(),
        {titleOf(exporttext::ReportPdf()), {pdfFilter()}, QStringLiteral("rapport.pdf")});
    std::shared_ptr<const ProcessingResult> run = exportable();
    if (path.isEmpty() || !run)
        return;
    // The chart page is drawn here, the report is laid out on the worker from the run's
    // report.
    auto drawings = std::make_shared<const ReportPdfDrawings>(source_.reportDrawings(*run));
    const ReportStyle style = source_.reportBoxStyle();
    const ReportPdfFrame frame = reportPdfFrame(run->settings, QDateTime::currentDateTime());
    const QStringList notes = source_.reportNotes();
    start(path,
          [path, run, drawings, style, frame,
           notes](const WriteControl& control) -> std::optional<QString> {
              // reportPdfText polls the stop flag through the callback; an empty result is taken
              // as a cancel.
              const std::optional<ReportPdfText> text =
                  reportPdfText(*run, style, notes, [&control] { return control.stopRequested(); });
              if (!text)
                  return writeCancelledText();
              // The text layout counts as 30% and the PDF as up to 90%; the last part is
              // saveBytes.
              control.progress(0.3);
              QByteArray bytes;
              QBuffer buffer(&bytes);
              buffer.open(QIODevice::WriteOnly);
              if (auto error = writeReportPdf(*text, *drawings, frame, buffer))
                  return cannotSave(path, *error);
              control.progress(0.9);
              if (control.stopRequested())
                  return writeCancelledText();
              return saveBytes(path, bytes);
          });
}

} // namespace veltrano
