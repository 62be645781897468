#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>

#include "analysis/exports.h"
#include "chart/chartpicture.h"
#include "exportrun.h"
#include "paper/reportpdf.h"
#include "paper/reportview.h"

class QAction;
class QWidget;

namespace veltrano {

class UiSeams;
struct ProcessingResult;

namespace exporttext {
inline QString ChartPicture() {
    return QCoreApplication::translate("veltrano::exporttext", "Grafiek opslaan als afbeelding…");
}
inline QString VoltageCsv() {
    return QCoreApplication::translate("veltrano::exporttext", "Spanning exporteren (CSV)…");
}
inline QString TemperatureCsv() {
    return QCoreApplication::translate("veltrano::exporttext", "Temperatuur exporteren (CSV)…");
}
inline QString EventsCsv() {
    return QCoreApplication::translate("veltrano::exporttext", "Calamiteiten exporteren (CSV)…");
}
inline QString ReportPdf() {
    return QCoreApplication::translate("veltrano::exporttext", "Rapport opslaan als PDF…");
}
inline QString DaysCsv() {
    return QCoreApplication::translate("veltrano::exporttext", "Per dag exporteren (CSV)…");
}
inline QString BandsCsv() {
    return QCoreApplication::translate("veltrano::exporttext", "Verdeling exporteren (CSV)…");
}
inline QString RangeCsv() {
    return QCoreApplication::translate("veltrano::exporttext", "Bereik exporteren (CSV)…");
}
} // namespace exporttext

// What the exports read from the window they serve; all on the UI thread.
class ExportSource {
public:
    virtual ~ExportSource() = default;
    // The run the exports write: the last finished one whose recording was closed, as the
    // report box and the chart show it; null while the window's state offers no exports.
    virtual std::shared_ptr<const ProcessingResult> exportableRun() const = 0;
    // The chart as it is shown now.
    virtual ChartPicture chartPicture(PictureFormat format) const = 0;
    // The drawings of the report's PDF for `run`: the whole recording with the series the
    // chart shows, and the band charts.
    virtual ReportPdfDrawings reportDrawings(const ProcessingResult& run) const = 0;
    // Where the two measuring lines stand, while they are on.
    virtual std::optional<std::pair<double, double>> measuringRange() const = 0;
    // The report box's look, in which the PDF lays out the report.
    virtual ReportStyle reportBoxStyle() const = 0;
    // The notes of the recording shown, a line each, for the PDF's "Notities".
    virtual QStringList reportNotes() const = 0;
    // The window the dialogs and messages belong to.
    virtual QWidget* dialogParent() = 0;
};

// The main window's exports, as actions: the chart area offers the chart as a picture, the
// two measurement exports and the rows between the measuring lines (chartActions()), the
// report box the event, day and band exports and the report as a PDF (reportActions()).
// They are enabled when the window's state allows and a run has finished, the range also only
// while the measuring lines are on, and write what that run found, with the settings it ran
// with. What is drawn is taken on the UI thread; the file is written on a worker, one export
// at a time, while the run's result is held so that no later run writes over it.
class ExportActions : public QObject {
    Q_OBJECT
public:
    // `beforeJob` runs on the worker before each export writes.
    ExportActions(ExportSource& source, UiSeams& seams, ExportRun::BeforeJob beforeJob,
                  QObject* parent = nullptr);
    ~ExportActions() override;

    // What the exports write now; null while none is offered.
    std::shared_ptr<const ProcessingResult> exportable() const;

    // In the order of their menus.
    QList<QAction*> chartActions() const;
    QList<QAction*> reportActions() const;

    QAction* csvAction(CsvExport kind) const;

    // The window closes: an export still running stops, and is waited for.
    void cancelAndWait() { run_.cancelAndWait(); }

public slots:
    // Enables the actions as exportable() and the measuring lines allow.
    void updateEnabled();
    void saveChartPicture();
    void exportCsv(CsvExport kind);
    void saveReportPdf();
    // The spanning and temperatuur rows between the measuring lines, into two files: the one
    // chosen, and beside it the same name with "temperatuur" for "spanning".
    void exportRange();
    // "Annuleren": the export stops; a file it was replacing stays as it was.
    void cancel();

signals:
    void started();
    void progressed(int percent);
    // The export is over; a failure has been told.
    void ended();

private:
    void start(const QString& path, ExportRun::Job job);
    void finished();

    ExportSource& source_;
    UiSeams& seams_;
    QAction* chartPicture_;
    std::array<QAction*, kCsvExportCount> csvActions_; // by CsvExport
    QAction* rangeCsv_;
    QAction* reportPdf_;
    ExportRun run_;
};

} // namespace veltrano
