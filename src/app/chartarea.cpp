/*
 * Builds the chart area: the chart fills three rows and three columns of a grid, with the overview
 * strip and the measuring statistics under it, and a layer of four progress bars with an export
 * "Annuleren" floats in the grid's middle cell. That layer lets clicks through to the chart,
 * except on the cancel button while the button shows. apply() passes the window's state to
 * ProgressBars and shows the button and enables Escape only while the export bar is on. It also
 * records whether notes may be added. A right click on the chart or its plot is turned into a time
 * on the x axis, and the menu's note entries emit noteRequested with that time or with the
 * measuring lines' span. picture() and reportDrawings() pass the chart, or a full-view copy of it,
 * to the recorders.
 */
#include "chartarea.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "chart/chartview.h"
#include "chart/measuringstatistics.h"
#include "chart/overviewstrip.h"
#include "chart/paperchart.h"
#include "objectnames.h"
#include "progressbars.h"
#include "windowstate.h"

namespace veltrano {

namespace {

// Each bar runs from 0 to 100 and shows no text, so its accessible name is what tells the bars
// apart to a screen reader.
QProgressBar* progressBar(QWidget* parent, const QString& name) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    bar->setAccessibleName(name);
    return bar;
}

// The floating progress bars: transparent for the mouse, so that the chart under them keeps
// its clicks, except where the one clickable control stands while it shows.
class ProgressArea : public QWidget {
public:
    using QWidget::QWidget;

    // The area filters the control's events so that the mask follows its show, hide, move and
    // resize; updateMask() also runs right away, because the control may already be placed and
    // visible.
    void setClickable(QWidget* control) {
        clickable_ = control;
        control->installEventFilter(this);
        updateMask();
    }

protected:
    // Returning false passes every event on to the control; the filter only watches.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            updateMask();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // With the control shown, the area takes mouse events again, but its mask shrinks to the
    // control's rectangle, mapped into this area, so clicks beside the button still reach the
    // chart. Hidden or unset, the area is transparent and unmasked. isHidden() tests the control's
    // own flag, not whether its parents are shown.
    void updateMask() {
        const bool open = clickable_ && !clickable_->isHidden();
        setAttribute(Qt::WA_TransparentForMouseEvents, !open);
        if (open)
            setMask(QRegion(QRect(clickable_->mapTo(this, QPoint(0, 0)), clickable_->size())));
        else
            clearMask();
    }

    QWidget* clickable_ = nullptr;
};

} // namespace

// Grid: the chart covers rows 0 to 2 and columns 0 to 2, the strip is row 3 and the statistics row
// 4, all three columns wide.
ChartArea::ChartArea(BarPacing* pacing, QWidget* parent)
    : QWidget(parent), chart_(new ChartView(this)), overviewStrip_(new OverviewStrip(chart_, this)),
      measuringStatistics_(new MeasuringStatistics(chart_, this)) {
    setObjectName(QStringLiteral("chartArea"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_, 0, 0, 3, 3);
    layout->addWidget(overviewStrip_, 3, 0, 1, 3);
    layout->addWidget(measuringStatistics_, 4, 0, 1, 3);

    // The bars float over the middle of the chart; clicks go through to the chart, but for
    // "Annuleren" of an export.
    auto* bars = new ProgressArea(this);
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(0, 0, 0, 0);
    QProgressBar* download = progressBar(bars, tr("Voortgang ophalen"));
    QProgressBar* erase = progressBar(bars, tr("Voortgang wissen"));
    QProgressBar* processing = progressBar(bars, tr("Voortgang verwerken"));
    QProgressBar* exporting = progressBar(bars, tr("Voortgang exporteren"));
    for (QProgressBar* bar : {download, erase, processing, exporting}) {
        // Twice the font's line height, so the bars stay visible whatever the text size.
        bar->setMinimumHeight(fontMetrics().height() * 2);
        // The bars themselves also let the mouse through, on top of the area's own transparency.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(bar);
    }
    cancelExportButton_ = new QPushButton(tr("Annuleren"), bars);
    cancelExportButton_->setAccessibleDescription(
        tr("Het exporteren afbreken; een bestaand bestand blijft zoals het was"));
    column->addWidget(cancelExportButton_, 0, Qt::AlignHCenter);
    bars->setClickable(cancelExportButton_);
    layout->addWidget(bars, 1, 1);
    // Stretch 28:58:14 places the bars' column from 28% to 86% of the width. Rows 0 and 2 share
    // the spare height while row 1 has no stretch, so the bars keep their own height and stay near
    // the middle.
    layout->setColumnStretch(0, 28);
    layout->setColumnStretch(1, 58);
    layout->setColumnStretch(2, 14);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(2, 1);
    // The area shares its cells with the chart, and raising it keeps it stacked above the chart.
    bars->raise();
    progressBars_ = new ProgressBars(download, erase, processing, exporting, pacing, this);

    nameObjects({
        {download, "downloadBar"},
        {erase, "eraseBar"},
        {processing, "processingBar"},
        {exporting, "exportBar"},
        {cancelExportButton_, "cancelExportButton"},
    });
    QWidget* plot = chart_->plot();
    plot->setAccessibleName(tr("Grafiek spanning en temperatuur"));
    plot->setAccessibleDescription(
        tr("Spanning en temperatuur tegen de tijd, met de vier grenzen. Pijl links en "
           "rechts: vorige en volgende tijdeenheid; Home: eerste tijdeenheid; "
           "Escape: de hele opname."));
    // Each legend box is described from its own text, one for each series.
    for (int s = 0; s < ChartView::SeriesCount; ++s) {
        QCheckBox* box = chart_->legendCheckBox(ChartView::Series(s));
        box->setAccessibleDescription(tr("Lijn %1 in de grafiek tonen").arg(box->text()));
    }

    connect(cancelExportButton_, &QPushButton::clicked, this, &ChartArea::cancelExportRequested);
    // Escape stops an export while one runs (and only then: the chart pages with it too).
    cancelExportKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancelExportKey_, &QShortcut::activated, this, &ChartArea::cancelExportRequested);
    // The plot keeps its mouse events from the chart around it, so it has the menu too.
    for (QWidget* target : {static_cast<QWidget*>(chart_), plot}) {
        // With the custom policy, Qt emits the signal instead of showing a default menu. Both
        // widgets pass themselves along, because the point is in the coordinates of the widget
        // that was clicked.
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this,
                [this, target](const QPoint& at) { showContextMenu(target, at); });
    }
}

// This is the only place that shows the cancel button and enables Escape. Both follow the export
// bar, so Escape keeps paging the chart when no export runs.
void ChartArea::apply(const ControlStates& states) {
    progressBars_->apply(states);
    cancelExportButton_->setVisible(states.exportBar);
    cancelExportKey_->setEnabled(states.exportBar);
    notesEnabled_ = states.notes;
}

// The menu has no parent and the caller owns it. time and range are captured by value when the
// menu is built, so an entry emits what held when the menu opened.
std::unique_ptr<QMenu> ChartArea::contextMenu(std::optional<double> time) const {
    auto menu = std::make_unique<QMenu>();
    // The menu only reads the area; its entries ask the window through the area's signal.
    auto* self = const_cast<ChartArea*>(this);
    QAction* atTime = menu->addAction(tr("Notitie toevoegen…"));
    atTime->setEnabled(notesEnabled_ && time.has_value());
    connect(atTime, &QAction::triggered, this,
            [self, time] { emit self->noteRequested(time.value_or(0), std::nullopt); });
    QAction* overLines = menu->addAction(tr("Notitie over de meetlijnen…"));
    const auto range = measuringRange();
    overLines->setEnabled(notesEnabled_ && range.has_value());
    // The lines are put in order: lines at 120 and 45 emit begin 45 and end 120.
    connect(overLines, &QAction::triggered, this, [self, range] {
        if (range)
            emit self->noteRequested(std::min(range->first, range->second),
                                     std::max(range->first, range->second));
    });
    menu->addSeparator();
    menu->addActions(actions());
    return menu;
}

// Only a point inside the axis rectangle gives a time. A right click on an axis or margin gives a
// menu with "Notitie toevoegen…" disabled. exec() blocks until the menu closes, and the temporary
// menu is destroyed at the end of the statement.
void ChartArea::showContextMenu(QWidget* on, const QPoint& at) {
    std::optional<double> time;
    QCustomPlot* plot = chart_->plot();
    const QPoint inPlot = plot->mapFrom(on, at);
    if (plot->axisRect()->rect().contains(inPlot))
        time = plot->xAxis->pixelToCoord(inPlot.x());
    contextMenu(time)->exec(on->mapToGlobal(at));
}

std::optional<std::pair<double, double>> ChartArea::measuringRange() const {
    if (!chart_->markersActive())
        return std::nullopt;
    return std::pair(chart_->measuringLine(1), chart_->measuringLine(2));
}

ChartPicture ChartArea::picture(PictureFormat format) const {
    return recordChartPicture(*chart_, format);
}

// If the chart shows `run`, its voltage and temperature envelopes are reused; otherwise the
// pyramids are built from runFill(run).
ReportPdfDrawings ChartArea::reportDrawings(const ProcessingResult& run, bool chartShowsRun) const {
    ChartPyramids pyramids = chartShowsRun ? ChartPyramids{chart_->envelope(ChartView::Voltage),
                                                           chart_->envelope(ChartView::Temperature)}
                                           : buildPyramids(runFill(run));
    // The whole recording, whatever this chart's view; its series and its time axis as
    // shown here.
    const std::unique_ptr<ChartView> paper = fullViewChart(run, std::move(pyramids));
    // The paper copy takes over which series and which time axis this chart shows, so the report
    // matches the screen.
    for (int s = 0; s < ChartView::SeriesCount; ++s) {
        const auto series = ChartView::Series(s);
        paper->legendCheckBox(series)->setChecked(chart_->seriesShown(series));
    }
    paper->clockTimeCheckBox()->setChecked(chart_->clockTimeCheckBox()->isChecked());
    // The notes belong to the recording this chart shows.
    if (chartShowsRun)
        paper->setNotes(chart_->notes());
    return recordReportPdfDrawings(*paper, run);
}

// Order: markers box, clock-time box, plot, cancel button, the legend boxes by series, then the
// overview strip.
QList<QWidget*> ChartArea::readingOrder() const {
    QList<QWidget*> order{chart_->markersCheckBox(), chart_->clockTimeCheckBox(), chart_->plot(),
                          cancelExportButton_};
    for (int s = 0; s < ChartView::SeriesCount; ++s)
        order << chart_->legendCheckBox(ChartView::Series(s));
    order << overviewStrip_;
    return order;
}

} // namespace veltrano
