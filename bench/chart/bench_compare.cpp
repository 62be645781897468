// The chart with a second recording over the first, and with a thousand notes. Both
// recordings demo-sized: the demo image (8.1 million voltages) and the demo pattern from its
// seventeenth day on, a second battery of the same kind; the event-rich image as the second
// too, whose drawing alone costs more than twice the demo's.
//   compare redraw: N ms                 full view, both; against the single one: at most 2x
//   compare fill: N ms                   the second's hand-over and first drawing; against
//                                        the first's fill (pyramids, hand-over, first
//                                        drawing): at most 1.2x
//   notes redraw, 1,000 notes: N ms      added to a full-view redraw: at most 1 ms (many in
//                                        view keep their flags only; the most that draw
//                                        their lines are measured too)
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

#include "analysis/processing.h"
#include "chart/chartview.h"
#include "chart/paperchart.h"
#include "demo.h"
#include "interleaved.h"

using namespace veltrano;

namespace {

struct Processed {
    DecoderState decoder;
    std::unique_ptr<ProcessingResult> result = std::make_unique<ProcessingResult>();
    ChartPyramids pyramids;

    explicit Processed(const ImageBuilder& image) {
        const std::vector<std::uint8_t> bytes = image.image();
        processImage(bytes.data(), ProcessingSettings::defaults(QLocale::c()), decoder, *result);
        pyramids = buildPyramids(runFill(*result));
    }
};

struct Charts {
    Processed first{demoRecording()};
    Processed second{demoRecording(17)};
    Processed eventRich{eventRichRecording()};
    ChartView single, compared, comparedEventRich, noted, notedFew, eventRichAlone;

    Charts() {
        for (ChartView* chart : {&single, &compared, &comparedEventRich, &noted, &notedFew}) {
            chart->resize(1300, 600);
            chart->show();
            showRecording(*chart, recordingFrame(*first.result), runFill(*first.result),
                          first.pyramids);
        }
        compared.showComparison(second.pyramids, 0);
        comparedEventRich.showComparison(eventRich.pyramids, 0);
        eventRichAlone.resize(1300, 600);
        eventRichAlone.show();
        showRecording(eventRichAlone, recordingFrame(*eventRich.result), runFill(*eventRich.result),
                      eventRich.pyramids);
        // Moments and stretches spread over the whole recording.
        std::vector<NoteMark> notes;
        const double last =
            first.result->samples
                .voltageTimes[std::size_t(first.result->samples.voltageSampleCount - 1)] *
            first.result->secondsPerUnit;
        for (int i = 0; i < 1000; ++i) {
            NoteMark n{last * i / 1000, std::nullopt, QStringLiteral("Notitie %1").arg(i)};
            if (i % 4 == 0)
                n.endSeconds = n.beginSeconds + last / 2000;
            notes.push_back(n);
        }
        // As many moments as still draw their lines down the plot.
        std::vector<NoteMark> few;
        for (int i = 0; i < NoteMarks::kMostLines; ++i)
            few.push_back({last * i / NoteMarks::kMostLines, std::nullopt, QString()});
        notedFew.setNotes(std::move(few));
        noted.setNotes(std::move(notes));
        for (ChartView* chart :
             {&single, &compared, &comparedEventRich, &noted, &notedFew, &eventRichAlone})
            chart->redraw();
        QApplication::processEvents();
    }
};

std::unique_ptr<Charts> g_charts;

Charts& charts() {
    if (!g_charts)
        g_charts = std::make_unique<Charts>();
    return *g_charts;
}

void redraw_single(benchmark::State& state) {
    ChartView& chart = charts().single;
    for (auto _ : state)
        chart.redraw();
}

void redraw_compare(benchmark::State& state) {
    ChartView& chart = charts().compared;
    for (auto _ : state)
        chart.redraw();
}

void redraw_compare_event_rich(benchmark::State& state) {
    ChartView& chart = charts().comparedEventRich;
    for (auto _ : state)
        chart.redraw();
}

// The event-rich recording alone, as the first: what drawing it costs by itself.
void redraw_event_rich_alone(benchmark::State& state) {
    ChartView& chart = charts().eventRichAlone;
    for (auto _ : state)
        chart.redraw();
}

void redraw_notes(benchmark::State& state) {
    ChartView& chart = charts().noted;
    for (auto _ : state)
        chart.redraw();
}

void redraw_notes_with_lines(benchmark::State& state) {
    ChartView& chart = charts().notedFew;
    for (auto _ : state)
        chart.redraw();
}

// The first recording's fill as the chart's own benchmark measures it: its pyramids built,
// handed over with its frame, and the first drawing.
void fill_first(benchmark::State& state) {
    Charts& c = charts();
    for (auto _ : state) {
        showRecording(c.single, recordingFrame(*c.first.result), runFill(*c.first.result));
        c.single.redraw();
    }
}

// The same with the pyramids built beforehand, as the window's run builds them on its worker:
// the hand-over and the first drawing alone.
void handover_first(benchmark::State& state) {
    Charts& c = charts();
    for (auto _ : state) {
        state.PauseTiming();
        ChartPyramids pyramids = c.first.pyramids;
        state.ResumeTiming();
        showRecording(c.single, recordingFrame(*c.first.result), runFill(*c.first.result),
                      std::move(pyramids));
        c.single.redraw();
    }
}

// The second recording's: its pyramids over the first, and the first drawing of both.
void fill_compare(benchmark::State& state) {
    Charts& c = charts();
    for (auto _ : state) {
        state.PauseTiming();
        ChartPyramids pyramids = c.second.pyramids;
        c.compared.clearComparison();
        state.ResumeTiming();
        c.compared.showComparison(std::move(pyramids), 0);
        c.compared.redraw();
    }
}

// The figures from the medians of the CPU time: the drawing runs on one thread.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate &&
                r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto has = [this](const char* a, const char* b) {
            return times_.count(a) && times_.count(b) && times_[b] > 0;
        };
        if (has("redraw_compare", "redraw_single")) {
            std::printf("compare redraw: %.2f ms\n", times_["redraw_compare"]);
            std::printf("ratio compare redraw / single redraw = %.2f (goal at most 2)\n",
                        times_["redraw_compare"] / times_["redraw_single"]);
        }
        if (has("redraw_compare_event_rich", "redraw_event_rich_alone")) {
            std::printf("compare redraw, event-rich second: %.2f ms\n",
                        times_["redraw_compare_event_rich"]);
            std::printf("event-rich recording alone: %.2f ms\n", times_["redraw_event_rich_alone"]);
        }
        if (has("fill_compare", "fill_first") && has("fill_compare", "handover_first")) {
            std::printf("compare fill: %.2f ms\n", times_["fill_compare"]);
            std::printf("ratio compare fill / first fill = %.2f (goal at most 1.2)\n",
                        times_["fill_compare"] / times_["fill_first"]);
            std::printf("ratio compare fill / first hand-over and drawing = %.2f\n",
                        times_["fill_compare"] / times_["handover_first"]);
        }
        if (has("redraw_notes", "redraw_single"))
            std::printf("notes redraw, 1,000 notes: %.3f ms (goal at most 1 ms)\n",
                        times_["redraw_notes"] - times_["redraw_single"]);
        if (has("redraw_notes_with_lines", "redraw_single"))
            std::printf("notes redraw, %d moments with their lines: %.3f ms\n",
                        NoteMarks::kMostLines,
                        times_["redraw_notes_with_lines"] - times_["redraw_single"]);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

BENCHMARK(redraw_single)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(9);
BENCHMARK(redraw_compare)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(9);
BENCHMARK(redraw_compare_event_rich)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(9);
BENCHMARK(redraw_event_rich_alone)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(9);
BENCHMARK(redraw_notes)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(9);
BENCHMARK(redraw_notes_with_lines)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(9);
BENCHMARK(fill_first)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(handover_first)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(fill_compare)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    FigureReporter reporter;
    const int rc = veltrano::bench::runInterleaved(argc, argv, reporter);
    g_charts.reset();
    return rc;
}
