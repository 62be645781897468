/*
 * Builds and drives the measurement chart. The constructor makes the plot, the two sample series,
 * the two comparison series, the threshold lines, the begin-point lines, the note marks, the zoom
 * band, the measuring lines and the legend, then routes the plot's mouse and key signals to the
 * view's handlers. A recording arrives in the order showRecording takes: clock start,
 * startProcessing, finishRecording, endProcessing, then fill. Changes queue a replot through
 * axisChanged only while autoRepaint_ is on, so a run's many changes end in one drawing. Before
 * every replot, syncAxes derives the automatic axis ends from the shown series and hands the three
 * ranges to the plot.
 */
#include "chart/chartview.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPicture>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "analysis/numbers.h"
#include "chart/axistitles.h"
#include "chart/beginpointlines.h"
#include "chart/chartplot.h"
#include "chart/clockticker.h"
#include "chart/envelopeseries.h"
#include "chart/legendrow.h"
#include "chart/limitline.h"
#include "chart/measuringlines.h"
#include "chart/paperlegend.h"
#include "chart/serieshighlight.h"
#include "chart/serieslook.h"
#include "chart/thresholdlines.h"
#include "chart/windowgrey.h"
#include "chart/zoomband.h"
#include "recording/decoder.h"
#include "recording/timeunits.h"

namespace veltrano {

// The legend's fixed entries match the series one to one, so a Series value doubles as a legend
// index in legend_->shown(s) and checkBox(s).
static_assert(LegendRow::kEntries == ChartView::SeriesCount);

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chart"));
    useWindowGrey(*this);

    auto* top = new QHBoxLayout;
    markersBox_ =
        new QCheckBox(QCoreApplication::translate("veltrano::ChartView", "Markers"), this);
    markersBox_->setObjectName(QStringLiteral("markersBox"));
    clockTimeBox_ =
        new QCheckBox(QCoreApplication::translate("veltrano::ChartView", "Kloktijd"), this);
    clockTimeBox_->setObjectName(QStringLiteral("clockTimeBox"));
    lineDistance_ = new QLabel(this);
    lineDistance_->setObjectName(QStringLiteral("lineDistanceLabel"));
    top->addWidget(markersBox_);
    top->addWidget(clockTimeBox_);
    top->addSpacing(12);
    top->addWidget(lineDistance_);
    top->addStretch();

    plot_ = new ChartPlot(this);
    QCPAxis* x = plot_->xAxis;
    QCPAxis* yl = plot_->yAxis;
    QCPAxis* yr = plot_->yAxis2;
    // samples_ holds only these two, indexed by Voltage (0) and Temperature (1); each one sits on
    // the right or the left value axis as its look says.
    for (Series s : {Voltage, Temperature}) {
        samples_[s] = new EnvelopeSeries(x, seriesLook(s).right ? yr : yl);
    }
    thresholds_ = std::make_unique<ThresholdLines>(x, yl, yr);
    // Index 0 is the comparison's voltage and 1 its temperature. They stay hidden until a
    // comparison is current and its legend box is checked.
    for (int q = 0; q < 2; ++q) {
        const SeriesLook& look = kComparisonLook[std::size_t(q)];
        comparison_[q] = new EnvelopeSeries(x, look.right ? yr : yl);
        comparison_[q]->setAntialiased(false);
        comparison_[q]->setName(seriesTitle(look));
        comparison_[q]->setPen(QPen(look.colour, 1));
        comparison_[q]->setVisible(false);
        // Under the recording's own samples, which stay on top where the two meet.
        comparison_[q]->setLayer(QStringLiteral("notes"));
    }
    // This loop needs thresholds_ to exist already, because plottable() takes the four limit
    // series from it.
    for (int s = 0; s < SeriesCount; ++s) {
        const SeriesLook& look = seriesLook(Series(s));
        plottable(s)->setAntialiased(false);
        plottable(s)->setName(seriesTitle(look));
        plottable(s)->setPen(QPen(look.colour, 1));
    }
    beginLines_ = new BeginPointLines(plot_, x, kBeginPointCapacity);
    noteMarks_ = new NoteMarks(plot_, x);
    band_ = new ZoomBand(plot_);

    lines_ = std::make_unique<MeasuringLines>(plot_, plot_->textFont());
    zoom_ = std::make_unique<ChartZoom>(bottom_, left_, right_, plot_);

    legend_ = new LegendRow(this);
    for (int q = 0; q < 2; ++q) {
        const SeriesLook& look = kComparisonLook[std::size_t(q)];
        comparisonBoxes_[q] = legend_->addEntry(seriesTitle(look), look.colour);
        // A comparison series is visible only while both its box is checked and a comparison is
        // current. axisChanged lets syncAxes count it in or out of the automatic ends.
        connect(comparisonBoxes_[q], &QCheckBox::toggled, this, [this, q](bool on) {
            comparison_[q]->setVisible(on && comparing_);
            axisChanged();
        });
    }
    // The callback asks the legend at each use, so the highlight follows later changes to which
    // series are shown.
    highlight_ = std::make_unique<SeriesHighlight>(samples_, thresholds_->lines(),
                                                   [this](int s) { return legend_->shown(s); });
    // Hiding the highlighted series also drops the highlight, so no hidden series stays lit.
    connect(legend_, &LegendRow::shownChanged, this, [this](int s, bool on) {
        plottable(s)->setVisible(on);
        if (!on && highlight_->current() == s) {
            setHighlight(std::nullopt);
        }
        axisChanged();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(plot_, 1);
    layout->addWidget(legend_);

    connect(markersBox_, &QCheckBox::toggled, this, &ChartView::markersToggled);
    // Keeps the plot's own ticker so that showTimeAxis can switch back to it from the clock
    // ticker, which is made once here and only reconfigured later.
    unitTicker_ = plot_->xAxis->ticker();
    clockTicker_ = QSharedPointer<ClockTicker>::create();
    connect(clockTimeBox_, &QCheckBox::toggled, this, &ChartView::showTimeAxis);
    connect(plot_, &ChartPlot::leftPressed, this, &ChartView::startDrag);
    connect(plot_, &ChartPlot::leftDragged, this, &ChartView::continueDrag);
    connect(plot_, &ChartPlot::leftReleased, this, &ChartView::finishDrag);
    connect(plot_, &ChartPlot::middleDragged, this, &ChartView::panByPixels);
    connect(plot_, &ChartPlot::wheelTurned, this, &ChartView::zoomOrPanByWheel);
    connect(plot_, &ChartPlot::hovered, this, &ChartView::highlightAt);
    connect(plot_, &ChartPlot::navigationRequested, this, &ChartView::navigationRequested);
    plot_->setOverlay([this](QPainter& painter) { paintHighlight(painter); });
    for (AxisModel* a : {&bottom_, &left_, &right_}) {
        connect(a, &AxisModel::changed, this, &ChartView::axisChanged);
    }
    // Every replot, whatever triggers it, first recomputes the automatic axis ends.
    connect(plot_, &QCustomPlot::beforeReplot, this, &ChartView::syncAxes);
    // The value axes are set explicitly by finishRecording; only the bottom axis is made
    // automatic, in startProcessing.
    left_.setAutomatic(false);
    right_.setAutomatic(false);
    // The axis title appears with the first processing run.
    beginLines_->setDivisor(kTimeUnits[unit_].divisor);
    noteMarks_->setDivisor(kTimeUnits[unit_].divisor);
}

ChartView::~ChartView() = default;

void ChartView::setNotes(std::vector<NoteMark> notes) {
    noteMarks_->setNotes(std::move(notes));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

const std::vector<NoteMark>& ChartView::notes() const {
    return noteMarks_->notes();
}

QString ChartView::noteTextAt(QPointF pos) const {
    return noteMarks_->textAt(pos);
}

QCPAbstractPlottable* ChartView::plottable(int s) const {
    return s < OverVoltageLimit ? static_cast<QCPAbstractPlottable*>(samples_[s])
                                : thresholds_->line(s - OverVoltageLimit);
}

QCustomPlot* ChartView::plot() const {
    return plot_;
}

QString ChartView::axisTitle(Axis axis) const {
    return plot_->titles()->title(axis == Axis::Bottom ? plot_->xAxis
                                  : axis == Axis::Left ? plot_->yAxis
                                                       : plot_->yAxis2);
}

QCheckBox* ChartView::legendCheckBox(Series s) const {
    return legend_->checkBox(s);
}

bool ChartView::seriesShown(Series s) const {
    return legend_->shown(s);
}

// Repainting is paused before setUnit, so the unit's axis change draws nothing yet. The bottom
// axis becomes automatic so that it follows the new data.
void ChartView::startProcessing(int unitIndex) {
    uncheckMarkers();
    setAutoRepaint(false);
    setUnit(unitIndex);
    bottom_.setAutomatic(true);
}

void ChartView::finishRecording(double lowestVoltage, double highestVoltage,
                                double lowestTemperature, double highestTemperature,
                                double lastVoltageTime) {
    // For example, voltages from 11.5 to 14.2 give a left axis from 9.5 to 16.2.
    left_.setMinMax(lowestVoltage - kValueAxisMargin, highestVoltage + kValueAxisMargin);
    right_.setMinMax(lowestTemperature - kValueAxisMargin, highestTemperature + kValueAxisMargin);
    thresholds_->clear();
    fullView_.timeMax = lastVoltageTime;
}

void ChartView::endProcessing() {
    uncheckMarkers();
    setAutoRepaint(true);
}

void showRecording(ChartView& chart, const RecordingFrame& frame, const ChartFill& data,
                   std::optional<ChartPyramids> pyramids) {
    // The clock start comes before startProcessing, so the time axis that setUnit shows already
    // uses it. Given pyramids are moved in; otherwise they are built here, on the calling thread.
    chart.setClockStart(frame.clockStart);
    chart.startProcessing(frame.unit);
    chart.finishRecording(frame.lowestVoltage, frame.highestVoltage, frame.lowestTemperature,
                          frame.highestTemperature, frame.lastVoltageTime);
    chart.endProcessing();
    chart.fill(data, pyramids ? std::move(*pyramids) : buildPyramids(data));
}

ChartPyramids buildPyramids(const ChartFill& data) {
    ChartPyramids p;
    // A quantity with no samples or a missing array keeps a default Envelope.
    if (data.voltageSampleCount > 0 && data.voltageTimes && data.voltageValues) {
        p.voltage.build(data.voltageTimes, data.voltageValues,
                        std::size_t(data.voltageSampleCount));
    }
    if (data.temperatureSampleCount > 0 && data.temperatureTimes && data.temperatureValues) {
        p.temperature.build(data.temperatureTimes, data.temperatureValues,
                            std::size_t(data.temperatureSampleCount));
    }
    return p;
}

void ChartView::fill(const ChartFill& data) {
    fill(data, buildPyramids(data));
}

void ChartView::fill(const ChartFill& data, ChartPyramids pyramids) {
    // Repainting is paused so that the series swap, the thresholds and the full view end in a
    // single queued replot, at the last line.
    setAutoRepaint(false);
    samples_[Voltage]->setEnvelope(std::move(pyramids.voltage));
    samples_[Temperature]->setEnvelope(std::move(pyramids.temperature));
    const Envelope& v = samples_[Voltage]->envelope();
    const Envelope& t = samples_[Temperature]->envelope();
    const bool haveVoltage = !v.empty();
    beginLines_->setSeconds(data.beginPointSeconds);

    // The full view starts at the run's first sample, wherever the view stood when the run
    // began (the bottom axis is automatic then, but has not been drawn with the new data).
    double first = INFINITY, lo = 0, hi = 0;
    // Takes the earlier of the two series' first times. For example, voltage from 0.5 and
    // temperature from 0.2 give 0.2; with neither series, the full view starts at 0.
    for (const Envelope* e : {&v, &t}) {
        first = e->timeExtent(lo, hi) ? std::min(first, lo) : first;
    }
    fullView_.timeMin = std::isfinite(first) ? first : 0.0;

    thresholds_->set(v, t, data.limits);
    // Only with voltage data does the full view take the value ranges that finishRecording set;
    // otherwise it keeps its earlier ones.
    if (haveVoltage) {
        fullView_.voltageMin = left_.minimum();
        fullView_.voltageMax = left_.maximum();
        fullView_.temperatureMin = right_.minimum();
        fullView_.temperatureMax = right_.maximum();
    }
    // Saved before the comparison widens fullView_, so that the recording's own view can be
    // restored.
    ownView_ = fullView_;
    if (comparing_)
        widenForComparison();
    setAutoRepaint(true);
}

// Turning it back on queues one replot to catch up on the changes made meanwhile.
void ChartView::setAutoRepaint(bool on) {
    autoRepaint_ = on;
    if (on) {
        plot_->replot(QCustomPlot::rpQueuedReplot);
    }
}

// Unlike axisChanged, this draws regardless of autoRepaint_.
void ChartView::redraw() {
    plot_->replot(QCustomPlot::rpRefreshHint);
}

void ChartView::axisChanged() {
    if (autoRepaint_) {
        plot_->replot(QCustomPlot::rpQueuedReplot);
    }
}

// Each Extent starts empty (lo above hi), so an axis with no shown series keeps its ends.
// Otherwise the ends span the shown series: voltage keys 0 to 100 with temperature keys 5 to 120
// give a bottom extent of 0 to 120.
void ChartView::syncAxes() {
    // The automatic ends follow the shown series.
    struct Extent {
        double lo = INFINITY, hi = -INFINITY;
        void add(const QCPRange& r) {
            lo = std::min(lo, r.lower);
            hi = std::max(hi, r.upper);
        }
        void applyTo(AxisModel& axis) const {
            if (lo <= hi) {
                axis.applyAutomatic(lo, hi);
            }
        }
    } x, l, r;
    for (int s = 0; s < SeriesCount; ++s) {
        bool found = false;
        // The range is fetched for every series but counts only when the legend shows it and it
        // has data.
        const QCPRange keys = plottable(s)->getKeyRange(found);
        if (legend_->shown(s) && found) {
            x.add(keys);
            (seriesLook(Series(s)).right ? r : l).add(plottable(s)->getValueRange(found));
        }
    }
    // The comparison's temperature (1) belongs to the right axis and its voltage to the left.
    for (int q = 0; comparing_ && q < 2; ++q) {
        bool found = false;
        const QCPAbstractPlottable* series = comparison_[q];
        const QCPRange keys = series->getKeyRange(found);
        if (comparisonBoxes_[q]->isChecked() && found) {
            x.add(keys);
            (q == 1 ? r : l).add(series->getValueRange(found));
        }
    }
    x.applyTo(bottom_);
    l.applyTo(left_);
    r.applyTo(right_);
    // The ranges go to the plot only after the models are updated, and the measuring lines then
    // follow the new view.
    plot_->showRanges(bottom_, left_, right_);
    lines_->sync();
}

// The voltage and temperature series have no threshold line, so they give an empty list.
std::vector<std::pair<double, double>> ChartView::thresholdLine(Series s) const {
    return s < OverVoltageLimit ? std::vector<std::pair<double, double>>{}
                                : thresholds_->line(s - OverVoltageLimit)->points();
}

const Envelope& ChartView::envelope(Series s) const {
    // Any series other than Temperature yields the voltage envelope.
    return samples_[s == Temperature ? Temperature : Voltage]->envelope();
}

bool ChartView::markersActive() const {
    return lines_->active();
}

double ChartView::measuringLine(int line) const {
    return lines_->x(line == 2 ? 1 : 0);
}

void ChartView::setMeasuringLine(int line, double x) {
    lines_->setX(line == 2 ? 1 : 0, x);
    // Finishing as a drag would, so the labels, the distance readout and measuringLinesMoved all
    // follow the new position.
    lineDragEnded();
}

bool ChartView::lineLabelsVisible() const {
    return lines_->labelsVisible();
}

QString ChartView::lineLabel(int line) const {
    return lines_->label(line == 2 ? 1 : 0);
}

void ChartView::uncheckMarkers() {
    markersBox_->setChecked(false);
}

QString ChartView::lineDistance() const {
    return lineDistance_->text();
}

void ChartView::markersToggled(bool on) {
    if (on) {
        // When switched on, the lines are first placed within the current bottom range; switching
        // off only hides them.
        lines_->place(bottom_.minimum(), bottom_.maximum());
        lines_->updateLabels([this](double x) { return timeText(x); });
    }
    lines_->setActive(on);
    axisChanged();
    reportLines();
}

// After every zoom: the lines stay in the view, whether they are shown or not.
void ChartView::placeLinesInView() {
    lines_->place(bottom_.minimum(), bottom_.maximum());
    lines_->updateLabels([this](double x) { return timeText(x); });
    axisChanged();
    reportLines();
}

void ChartView::lineDragStarted() {
    // The labels hide during a drag; lineDragEnded rewrites and shows them.
    lines_->setLabelsVisible(false);
    axisChanged();
}

void ChartView::lineDragEnded() {
    lines_->updateLabels([this](double x) { return timeText(x); });
    lines_->setLabelsVisible(true);
    lineDistance_->setText(lines_->readout(QLocale(), unitTitle()));
    axisChanged();
    reportLines();
}

void ChartView::reportLines() {
    emit measuringLinesMoved(lines_->x(0), lines_->x(1));
}

void ChartView::record(QPicture& picture, QSize size) {
    // Synced here because with autoRepaint_ off, the ranges may not have been updated since the
    // last change.
    syncAxes();
    // The paper legend lists exactly the series drawn: the shown main and limit series, plus the
    // comparison series that are visible.
    std::vector<QCPAbstractPlottable*> shown;
    for (int s = 0; s < SeriesCount; ++s) {
        if (legend_->shown(s)) {
            shown.push_back(plottable(s));
        }
    }
    for (EnvelopeSeries* series : comparison_)
        if (series->visible())
            shown.push_back(series);
    {
        const PaperLegend legend(plot_, shown);
        QCPPainter painter(&picture);
        // Drawn afresh as vectors: the screen's cached pixmaps stay the screen's.
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        plot_->toPainter(&painter, size.width(), size.height());
    }
    // Queues a fresh drawing of the screen after the paper-sized drawing.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

} // namespace veltrano
