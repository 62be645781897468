#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QList>
#include <QWidget>

#include "chart/chartpicture.h"
#include "paper/reportpdf.h"

class QMenu;
class QPushButton;
class QShortcut;

namespace veltrano {

class BarPacing;
class ChartView;
class MeasuringStatistics;
class OverviewStrip;
class ProgressBars;
struct ControlStates;
struct ProcessingResult;

// The chart with "Overzicht" and "Meetlijnen" under it, and the progress bars floating over
// its middle with "Annuleren" beside the export's bar. A right click on the chart shows the
// actions added to the area (QWidget::addActions).
class ChartArea : public QWidget {
    Q_OBJECT
public:
    // The bars that run out after their work step at `pacing`; at a timer of their own
    // without one.
    explicit ChartArea(BarPacing* pacing, QWidget* parent = nullptr);

    // The bars, "Annuleren" and Escape as the window's state says.
    void apply(const ControlStates& states);

    ChartView* chart() const { return chart_; }
    OverviewStrip* overviewStrip() const { return overviewStrip_; }
    MeasuringStatistics* measuringStatistics() const { return measuringStatistics_; }
    // Where the work's progress reports go.
    ProgressBars* progressBars() const { return progressBars_; }

    // The context menu as a right click at `time` on the chart shows it: "Notitie
    // toevoegen…" there and "Notitie over de meetlijnen…", then the actions added to the area.
    std::unique_ptr<QMenu> contextMenu(std::optional<double> time = std::nullopt) const;
    // Where the two measuring lines stand, while "Markers" is on.
    std::optional<std::pair<double, double>> measuringRange() const;
    // The chart as it is shown now, for a picture file.
    ChartPicture picture(PictureFormat format) const;
    // The drawings of the report's PDF for `run`: the whole recording with the series this
    // chart shows, and the band charts. `chartShowsRun`: the chart is filled from `run`, and
    // lends its pyramids, which is much cheaper than building them again.
    ReportPdfDrawings reportDrawings(const ProcessingResult& run, bool chartShowsRun) const;

    // The controls that take the focus, in reading order.
    QList<QWidget*> readingOrder() const;

signals:
    // "Annuleren" of an export, or Escape while one runs.
    void cancelExportRequested();
    // A note at `begin`, or over `begin` to `end`, in the chart's unit.
    void noteRequested(double begin, std::optional<double> end);

private:
    void showContextMenu(QWidget* on, const QPoint& at);

    ChartView* chart_;
    OverviewStrip* overviewStrip_;
    MeasuringStatistics* measuringStatistics_;
    QPushButton* cancelExportButton_ = nullptr;
    QShortcut* cancelExportKey_ = nullptr;
    ProgressBars* progressBars_ = nullptr;
    bool notesEnabled_ = false;
};

} // namespace veltrano
