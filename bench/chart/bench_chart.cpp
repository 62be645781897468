// Drawing ~8.4 million voltage samples: our chart (min/max pyramid) against a plain
// QCustomPlot graph holding every point with its own adaptive sampling, in one run. Also a
// hover and a wheel-zoom step of ours, against their goals.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include "chart/chartview.h"
#include "interleaved.h"
#include "synthetic.h"

using namespace veltrano;

namespace {

// lastTime() indexes kSamples - 1 directly, so the recording must hold at least this many voltage
// samples; makeRecording is asked for exactly that many.
constexpr int kSamples = 8'400'000;
constexpr QSize kChartSize(921, 599);

// A function-local static builds the recording once, on first call, and every benchmark and both
// charts then share the same arrays. The first call comes through ours() before any timed loop.
const synthetic::Recording& recording() {
    static const synthetic::Recording r = [] {
        synthetic::Recording rec = synthetic::makeRecording(kSamples);
        rec.temperatureSampleCount = 0; // voltage only: the peer draws one series too
        return rec;
    }();
    return r;
}

// f holds raw pointers into the static recording's vectors, not copies. They stay valid because
// recording() keeps one object for the life of the program and never resizes it.
ChartFill fillOf(const synthetic::Recording& r) {
    ChartFill f;
    f.voltageTimes = r.voltageTimes.data();
    f.voltageValues = r.voltageValues.data();
    f.voltageSampleCount = r.voltageSampleCount;
    f.beginPointSeconds = r.beginPointSeconds;
    f.limits = {14.6, 12.0, 0, 0};
    return f;
}

// The time of the final sample is the right end of every full view and the wrap point for paging.
double lastTime() {
    return recording().voltageTimes[kSamples - 1];
}

struct Ours {
    ChartView chart;
    // processEvents lets show and resize take effect before the recording is handed over and drawn
    // the first time.
    Ours() {
        chart.resize(kChartSize);
        chart.show();
        QApplication::processEvents();
        showRecording(chart, {1, 9, 16, 0, 0, lastTime(), {}}, fillOf(recording()));
        chart.redraw();
    }
};

struct Peer {
    QCustomPlot plot;
    QCPGraph* graph;
    // The peer's y range of 7 to 18 matches what hover_ours and zoom_ours set on our chart, so
    // both draw the same band.
    explicit Peer(QSize size) {
        plot.resize(size);
        plot.show();
        QApplication::processEvents();
        graph = plot.addGraph();
        graph->setPen(QPen(Qt::red, 1));
        graph->setAntialiased(false);
        graph->setAdaptiveSampling(true);
        plot.yAxis->setRange(7, 18);
    }
    // Each call copies all kSamples points into a fresh QVector. The true flag tells QCustomPlot
    // the keys are already sorted, which holds only while voltageTimes ascends.
    void setData() {
        const auto& r = recording();
        QVector<QCPGraphData> points(kSamples);
        for (int i = 0; i < kSamples; ++i) {
            points[i] = QCPGraphData(r.voltageTimes[i], r.voltageValues[i]);
        }
        graph->data()->set(points, true);
        plot.xAxis->setRange(r.voltageTimes[0], lastTime());
    }
};

// Created on first use, destroyed before the application object.
std::unique_ptr<Ours> g_ours;
std::unique_ptr<Peer> g_peer;

// Created lazily and then shared, so a benchmark cannot rely on the axes it inherits. Each one
// that needs a given view sets it first.
Ours& ours() {
    if (!g_ours) {
        g_ours = std::make_unique<Ours>();
    }
    return *g_ours;
}
Peer& peer() {
    if (!g_peer) {
        // The peer takes our plot's size so both draw into the same pixel area. Calling ours()
        // here also builds our chart first if it doesn't exist yet.
        g_peer = std::make_unique<Peer>(ours().chart.plot()->size());
        g_peer->setData();
    }
    return *g_peer;
}

// --- (a) fill: pyramid build or setData, plus the first drawing
void fill_ours(benchmark::State& state) {
    Ours& o = ours();
    // ours() has already filled the chart once, so each iteration refills from the same arrays and
    // draws. The timed work is the build plus one drawing.
    const ChartFill f = fillOf(recording());
    for (auto _ : state) {
        o.chart.fill(f);
        o.chart.redraw();
    }
    // Worked: 2 arrays × 4 bytes × 8,400,000 = 67.2 MB as the baseline. chart_pct_of_arrays sets
    // the envelope's bytes against it.
    const double arrays = 2.0 * sizeof(float) * kSamples;
    const double own = double(o.chart.envelope(ChartView::Voltage).memoryBytes());
    state.counters["chart_MB"] = own / 1e6;
    state.counters["arrays_MB"] = arrays / 1e6;
    state.counters["chart_pct_of_arrays"] = 100.0 * own / arrays;
}
void fill_peer(benchmark::State& state) {
    // A local peer keeps its construction out of the loop, while setData inside it is timed every
    // iteration, the copy of all points included.
    Peer p(ours().chart.plot()->size());
    for (auto _ : state) {
        p.setData();
        p.plot.replot();
    }
    // Only the point array is counted here, sizeof(QCPGraphData) times kSamples, not the plot's
    // other memory.
    state.counters["chart_MB"] = double(sizeof(QCPGraphData)) * kSamples / 1e6;
}

// --- (b) full view after paging, and a one-unit page
void fullview_ours(benchmark::State& state) {
    Ours& o = ours();
    for (auto _ : state) {
        // Paging to a one-unit range first makes the full-view step change the range, instead of
        // setting the range the axis already has.
        o.chart.bottomAxis().setMinMax(1000, 1001);    // a page
        o.chart.bottomAxis().setMinMax(0, lastTime()); // "Uitzoomen"
        o.chart.redraw();
    }
}
void fullview_peer(benchmark::State& state) {
    Peer& p = peer();
    for (auto _ : state) {
        p.plot.xAxis->setRange(1000, 1001);
        p.plot.xAxis->setRange(0, lastTime());
        p.plot.replot();
    }
}

void oneunit_ours(benchmark::State& state) {
    Ours& o = ours();
    double page = 0;
    for (auto _ : state) {
        // Worked: pages start at 997, 1994, 2991 and so on, until page + 997 would pass
        // lastTime(). Then the page goes back to 0, so successive iterations show different data.
        page = page + 997 > lastTime() ? 0 : page + 997;
        o.chart.bottomAxis().setMinMax(page, page + 1);
        o.chart.redraw();
    }
}
void oneunit_peer(benchmark::State& state) {
    Peer& p = peer();
    double page = 0;
    for (auto _ : state) {
        // The stepping is the same as in oneunit_ours, so both charts visit the same ranges.
        page = page + 997 > lastTime() ? 0 : page + 997;
        p.plot.xAxis->setRange(page, page + 1);
        p.plot.replot();
    }
}

// --- (c) a hover at full view: the mouse enters the voltage line or leaves it, up to the
// end of the repaint
void hover_ours(benchmark::State& state) {
    Ours& o = ours();
    QCustomPlot* plot = o.chart.plot();
    // Full view with a 7 to 18 voltage axis puts 17.5 inside the plot for the off point. It also
    // gives the downward scan a known vertical scale.
    o.chart.bottomAxis().setMinMax(0, lastTime());
    o.chart.leftAxis().setMinMax(7, 18);
    o.chart.redraw();
    QApplication::processEvents();
    // A point on the line: down the middle column until the line is hit.
    const QRect area = plot->axisRect()->rect();
    QPoint on(area.center().x(), area.top());
    const QPoint off(area.center().x(), int(plot->yAxis->coordToPixel(17.5)));
    // Each move sends a buttonless mouse move straight to the plot, then processes events so the
    // repaint it causes falls inside the timing.
    auto move = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), plot->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &e);
        QApplication::processEvents();
    };
    const auto voltage = std::optional<ChartView::Series>(ChartView::Voltage);
    // The scan goes down the middle column 2 pixels at a time. It stops at the first pixel where
    // the chart reports the voltage series highlighted.
    for (; on.y() < area.bottom(); on.ry() += 2) {
        move(on);
        if (o.chart.highlighted() == voltage) {
            break;
        }
    }
    // If no pixel in the column hit the line, the benchmark is skipped, rather than timing moves
    // that light nothing.
    if (o.chart.highlighted() != voltage) {
        state.SkipWithError("no point on the line");
        return;
    }
    // lit starts true and flips before each move, so the first timed move goes to on and later
    // moves alternate between on and off.
    bool lit = true;
    for (auto _ : state) {
        lit = !lit;
        move(lit ? on : off);
    }
    move(off);
}

// --- (d) one wheel notch at full view, in or out, and the drawing that follows
void wheel_ours(benchmark::State& state) {
    Ours& o = ours();
    QCustomPlot* plot = o.chart.plot();
    o.chart.bottomAxis().setMinMax(0, lastTime());
    o.chart.redraw();
    const QPointF at = plot->axisRect()->rect().center();
    // notch is negated before each event, so the first notch is +120, then -120, and in and out
    // alternate.
    int notch = -120;
    for (auto _ : state) {
        notch = -notch;
        QWheelEvent e(at, plot->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &e);
        o.chart.redraw();
    }
}

// --- (e) a mouse zoom onto an eighth of the recording
void zoom_ours(benchmark::State& state) {
    Ours& o = ours();
    for (auto _ : state) {
        // The reset to full view and the rectangle's computation stay untimed. Only the drag and
        // its redraw are measured.
        state.PauseTiming();
        o.chart.bottomAxis().setMinMax(0, lastTime());
        o.chart.leftAxis().setMinMax(7, 18);
        o.chart.redraw();
        const QRect r = o.chart.plot()->axisRect()->rect();
        // Worked: for an axis rect 800 wide starting at 0, the rectangle runs from x = 400 to x =
        // 500, one eighth of the width. Vertically it spans the middle half.
        const QPoint from(r.left() + r.width() * 4 / 8, r.top() + r.height() / 4);
        const QPoint to(r.left() + r.width() * 5 / 8, r.bottom() - r.height() / 4);
        state.ResumeTiming();
        o.chart.dragRectangle(from, to);
        o.chart.redraw();
        state.PauseTiming();
        o.chart.dragRectangle(to, from); // undo, untimed
        state.ResumeTiming();
    }
}
// The pyramid's share of a full-view drawing.
void reduce_only(benchmark::State& state) {
    const Envelope& env = ours().chart.envelope(ChartView::Voltage);
    // out is reused across iterations, and the points counter reports the size of the last
    // reduction.
    std::vector<Envelope::Point> out;
    for (auto _ : state) {
        env.reduce(0, lastTime(), 900, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["points"] = double(out.size());
}
void zoom_peer(benchmark::State& state) {
    Peer& p = peer();
    for (auto _ : state) {
        state.PauseTiming();
        p.plot.xAxis->setRange(0, lastTime());
        p.plot.yAxis->setRange(7, 18);
        p.plot.replot();
        const QRect r = p.plot.axisRect()->rect();
        state.ResumeTiming();
        // The same rectangle as in zoom_ours is converted to axis coordinates. y0 comes from the
        // lower pixel edge, so it is the lower voltage, since pixel y grows downward.
        const double x0 = p.plot.xAxis->pixelToCoord(r.left() + r.width() * 4 / 8);
        const double x1 = p.plot.xAxis->pixelToCoord(r.left() + r.width() * 5 / 8);
        const double y0 = p.plot.yAxis->pixelToCoord(r.bottom() - r.height() / 4);
        const double y1 = p.plot.yAxis->pixelToCoord(r.top() + r.height() / 4);
        p.plot.xAxis->setRange(x0, x1);
        p.plot.yAxis->setRange(y0, y1);
        p.plot.replot();
    }
}

// Prints, after the usual table, peer/ours for every pair and ours against its goal, from
// the medians of the CPU time: the drawing runs on the one GUI thread, and CPU time leaves out
// the other work on the shared cores.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only successful median aggregates are kept, keyed by function name, so the repetitions of a
    // benchmark collapse into one figure.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate &&
                r.aggregate_name == "median") {
                times_[r.run_name.function_name] = r.GetAdjustedCPUTime();
                realTimes_[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A ratio is printed only when both members of a pair have a median. Worked: a peer at 30
        // ms over ours at 10 ms prints 3.00x.
        for (const char* name : {"fill", "fullview", "oneunit", "zoom"}) {
            const std::string n(name);
            if (times_.count(n + "_ours") && times_.count(n + "_peer")) {
                std::printf("ratio %-9s peer/ours = %.2fx\n", name,
                            times_[n + "_peer"] / times_[n + "_ours"]);
            }
        }
        if (times_.count("hover_ours")) {
            std::printf("hover at full view = %.3f ms CPU, %.3f ms real (goal at most 2 ms)\n",
                        times_["hover_ours"], realTimes_["hover_ours"]);
        }
        // Worked: a 12 ms wheel step over a 10 ms full-view redraw prints 1.20, within the goal.
        if (times_.count("wheel_ours") && times_.count("fullview_ours")) {
            std::printf("wheel step / full-view redraw = %.2f (goal at most 1.5)\n",
                        times_["wheel_ours"] / times_["fullview_ours"]);
        }
    }

private:
    // Both maps are keyed by benchmark function name: times_ holds CPU medians, realTimes_
    // wall-clock medians.
    std::map<std::string, double> times_, realTimes_;
};

} // namespace

// Repeated and interleaved, ratios from the medians.
BENCHMARK(fill_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
// The fill pair runs a fixed 5 iterations in each of 3 repetitions, since every iteration rebuilds
// or copies all samples.
BENCHMARK(fill_peer)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
// The other benchmarks run each repetition for at least 0.2 s, and the 9 repetitions give the
// reporter its medians.
BENCHMARK(fullview_ours)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);
BENCHMARK(fullview_peer)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);
BENCHMARK(oneunit_ours)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);
BENCHMARK(oneunit_peer)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);
BENCHMARK(zoom_ours)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);
BENCHMARK(zoom_peer)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);
BENCHMARK(hover_ours)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);
BENCHMARK(wheel_ours)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);
BENCHMARK(reduce_only)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(9);

int main(int argc, char** argv) {
    // Offscreen is used only when the caller set no platform. It is set before QApplication is
    // constructed, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    RatioReporter reporter;
    const int rc = veltrano::bench::runInterleaved(argc, argv, reporter);
    g_peer.reset();
    g_ours.reset();
    return rc;
}
