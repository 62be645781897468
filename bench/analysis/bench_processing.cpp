// Processing a full image against a floor pass that only reads the words and writes the
// four sample arrays with the same counts; and what the per-day and band figures add to it.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "interleaved.h"

#include "analysis/processing.h"
#include "analysis/runfigures.h"
#include "demo.h"

using namespace veltrano;

namespace {
const std::vector<std::uint8_t>& image() {
    static const std::vector<std::uint8_t> bytes = eventRichRecording().image();
    return bytes;
}

void BM_Floor(benchmark::State& state) {
    const std::uint8_t* img = image().data();
    std::int64_t voltages = 0;
    Samples s; // reused like the processing run's arrays: emptied, not reallocated
    for (auto _ : state) {
        s.recreate();
        float* vv = s.voltageValues.get();
        float* vt = s.voltageTimes.get();
        float* tv = s.temperatureValues.get();
        float* tt = s.temperatureTimes.get();
        std::int32_t C = 0, D = 0;
        for (std::size_t i = 0; i < kImageWords; ++i) {
            const ImageWord w = splitWord(img, i);
            if (w.tag == tag::VoltageSample) {
                vv[C] = float(w.value);
                vt[C] = float(C);
                ++C;
            } else if (w.tag == tag::TemperatureSample) {
                tv[D] = float(w.value);
                tt[D] = float(D);
                ++D;
            } else if (w.tag == tag::End) {
                break;
            }
        }
        voltages = C;
        s.voltageSampleCount = C;
        s.temperatureSampleCount = D;
        benchmark::DoNotOptimize(vv);
        benchmark::ClobberMemory();
    }
    state.counters["voltage_samples"] = double(voltages);
}

void BM_Processing(benchmark::State& state) {
    const std::uint8_t* img = image().data();
    const ProcessingSettings settings = ProcessingSettings::defaults(QLocale::c());
    ProcessingResult result;
    for (auto _ : state) {
        DecoderState decoder;
        processImage(img, settings, decoder, result);
        benchmark::ClobberMemory();
    }
    state.counters["voltage_samples"] = double(result.samples.voltageSampleCount);
    state.counters["temperature_samples"] = double(result.samples.temperatureSampleCount);
    state.counters["events"] = double(result.eventCount);
}

// What the per-day and band figures cost inside a run is measured beside it, on a finished
// run's samples: the run hands them to RunFigures in blocks of up to kProgressEveryWords
// words while they are in the cache, so BM_DaysAndBands hands over blocks of that size, each
// read once first to bring it into the cache, and BM_BlockReads does only that reading. The
// figures' cost is the difference of the two; the run without them, BM_Processing less it.
const ProcessingResult& processed() {
    static const std::unique_ptr<ProcessingResult> result = [] {
        auto r = std::make_unique<ProcessingResult>();
        DecoderState decoder;
        processImage(image().data(), ProcessingSettings::defaults(QLocale::c()), decoder, *r);
        return r;
    }();
    return *result;
}

// The blocks of both quantities: block k of n holds the k-th n-th of each.
template <class Take> void forEachBlock(const Samples& s, Take take) {
    const std::int64_t words = std::int64_t(s.voltageSampleCount) + s.temperatureSampleCount;
    const std::int64_t n = std::max<std::int64_t>(1, (words + kProgressEveryWords - 1) /
                                                         std::int64_t(kProgressEveryWords));
    const auto edge = [n](std::int32_t count, std::int64_t k) {
        return std::int32_t(std::int64_t(count) * k / n);
    };
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int32_t v0 = edge(s.voltageSampleCount, k);
        const std::int32_t v1 = edge(s.voltageSampleCount, k + 1);
        const std::int32_t t0 = edge(s.temperatureSampleCount, k);
        const std::int32_t t1 = edge(s.temperatureSampleCount, k + 1);
        take(StoredSamples{s.voltageValues.get() + v0, v0, v1 - v0, s.temperatureValues.get() + t0,
                           t0, t1 - t0});
    }
}

float readBlock(const StoredSamples& b) {
    float sum = 0;
    for (std::int32_t i = 0; i < b.voltageCount; ++i)
        sum += b.voltages[i];
    for (std::int32_t i = 0; i < b.temperatureCount; ++i)
        sum += b.temperatures[i];
    return sum;
}

void BM_BlockReads(benchmark::State& state) {
    const ProcessingResult& r = processed();
    for (auto _ : state) {
        forEachBlock(r.samples,
                     [](const StoredSamples& b) { benchmark::DoNotOptimize(readBlock(b)); });
        benchmark::ClobberMemory();
    }
}

void BM_DaysAndBands(benchmark::State& state) {
    const ProcessingResult& r = processed();
    DayTable days;
    BandTable voltageBands, temperatureBands;
    for (auto _ : state) {
        RunFigures figures(r.settings.periodStart, r.limits);
        forEachBlock(r.samples, [&](const StoredSamples& b) {
            benchmark::DoNotOptimize(readBlock(b));
            figures.take(b, r.samples);
        });
        days = figures.days(r.events);
        voltageBands = figures.voltageBands();
        temperatureBands = figures.temperatureBands();
        benchmark::ClobberMemory();
    }
    // The figures the run itself made, or the measurement is of something else.
    if (days.size() != r.days.size() || voltageBands.bands.size() != r.voltageBands.bands.size() ||
        temperatureBands.bands.size() != r.temperatureBands.bands.size() ||
        (!days.empty() && days.back().voltage.count != r.days.back().voltage.count))
        state.SkipWithError("the figures differ from the run's");
    state.counters["days"] = double(days.size());
}

// Erased memory with a short recording near its end, "DONE" and zeros after it: 8,000,000
// words before the first recording-start word.
const std::vector<std::uint8_t>& sparseImage() {
    static const std::vector<std::uint8_t> bytes = [] {
        constexpr std::size_t kAt = 16'000'000;
        constexpr std::ptrdiff_t kRecording = 20'000;
        std::vector<std::uint8_t> b(kImageSize, 0);
        std::fill_n(b.begin(), kAt, std::uint8_t(0xFF));
        const std::vector<std::uint8_t> recording = demoRecording().image();
        const auto at = std::copy_n(recording.begin(), kRecording, b.begin() + kAt);
        std::copy_n("DONE", 4, at);
        return b;
    }();
    return bytes;
}

// The peer: the word-by-word walk to the first recording-start word that processing made
// before it crossed such words in blocks.
void BM_SparseWordWalk(benchmark::State& state) {
    const std::uint8_t* img = sparseImage().data();
    std::size_t found = 0;
    for (auto _ : state) {
        float calibration = 0;
        std::size_t i = 0;
        for (; i < kImageWords; ++i) {
            const ImageWord w = splitWord(img, i);
            if (w.tag == tag::Calibration)
                calibration = calibrationFromWord(w.value);
            else if (w.tag == tag::RecordingStart)
                break;
        }
        found = i;
        benchmark::DoNotOptimize(calibration);
    }
    state.counters["start_word"] = double(found);
}

void BM_SparseProcessing(benchmark::State& state) {
    const std::uint8_t* img = sparseImage().data();
    const ProcessingSettings settings = ProcessingSettings::defaults(QLocale::c());
    ProcessingResult result;
    for (auto _ : state) {
        DecoderState decoder;
        processImage(img, settings, decoder, result);
        benchmark::ClobberMemory();
    }
    state.counters["voltage_samples"] = double(result.samples.voltageSampleCount);
}

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate &&
                r.aggregate_name == "median")
                medians_[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("BM_Processing", "BM_Floor", "full image, ours/floor");
        ratio("BM_SparseProcessing", "BM_SparseWordWalk", "sparse image, ours/word walk");
        // The run less the figures' cost, against the run.
        const std::string run = "BM_Processing", figures = "BM_DaysAndBands",
                          reads = "BM_BlockReads";
        if (medians_.count(run) && medians_.count(figures) && medians_.count(reads)) {
            const double cost = medians_[figures] - medians_[reads];
            std::printf("days and bands: %+.1f %%\n", cost / (medians_[run] - cost) * 100);
        }
    }

private:
    void ratio(const std::string& ours, const std::string& peer, const char* what) {
        if (medians_.count(ours) && medians_.count(peer))
            std::printf("ratio %-32s = %.3f\n", what, medians_[ours] / medians_[peer]);
    }
    std::map<std::string, double> medians_;
};
} // namespace

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Processing)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BlockReads)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DaysAndBands)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SparseWordWalk)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SparseProcessing)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
    RatioReporter reporter;
    return veltrano::bench::runInterleaved(argc, argv, reporter);
}
