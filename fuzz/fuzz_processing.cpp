// The processing core on any image content, with the settings drawn from the first bytes; then
// what the window and the exports make of the run: the statistics between two measuring lines,
// each checked against a count sample by sample, one CSV export, checked for one row per
// sample, event, day or band, and the bands and days checked against the samples they count.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <QBuffer>

#include "analysis/exports.h"
#include "analysis/processing.h"
#include "analysis/rangestatistics.h"

using namespace veltrano;

namespace {
// What a limit or filter input may hold: numbers in the one locale's form and the other's,
// extremes, and an empty field.
const std::array<QString, 16> kTexts = {QStringLiteral("12,6"),  QStringLiteral("12.6"),
                                        QStringLiteral("12"),    QStringLiteral("0"),
                                        QStringLiteral("-5"),    QStringLiteral("35"),
                                        QStringLiteral("1e308"), QStringLiteral("-1e308"),
                                        QStringLiteral("0,5"),   QStringLiteral("5"),
                                        QStringLiteral("1,1"),   QStringLiteral("3,3"),
                                        QStringLiteral("100"),   QStringLiteral("-40"),
                                        QStringLiteral("120"),   QString()};

// The window's start settings in either locale, made once: making the two dates reads the time
// zone each time.
const ProcessingSettings& startSettings(bool dutch) {
    static const ProcessingSettings decimalPoint = ProcessingSettings::defaults(QLocale::c());
    static const ProcessingSettings decimalComma =
        ProcessingSettings::defaults(QLocale(QLocale::Dutch));
    return dutch ? decimalComma : decimalPoint;
}

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

bool near(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// The statistics between lo and hi of one quantity, sample by sample, as the index must give
// them.
void checkRange(const RangeFigures& got, const float* times, const float* values,
                std::int32_t count, const SampleTimeline& timeline, long double upper,
                long double lower, double lo, double hi) {
    const float above = floorFloat(upper), below = ceilFloat(lower);
    RangeFigures want;
    want.minimum = std::numeric_limits<float>::infinity();
    want.maximum = -want.minimum;
    double sum = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        const double t = times[k];
        if (!(lo <= t && t <= hi))
            continue;
        const float v = values[k];
        ++want.count;
        sum += v;
        want.minimum = std::min(want.minimum, v);
        want.maximum = std::max(want.maximum, v);
        if (v > above)
            want.secondsAbove += timeline.interval(k);
        if (v < below)
            want.secondsBelow += timeline.interval(k);
    }
    check(got.count == want.count, "range: sample count");
    if (want.count == 0)
        return;
    check(got.minimum == want.minimum && got.maximum == want.maximum, "range: extremes");
    check(near(got.mean, sum / want.count), "range: mean");
    check(near(got.secondsAbove, want.secondsAbove) && near(got.secondsBelow, want.secondsBelow),
          "range: time beyond the limits");
}

// Between two stored times picked by `from` and `to` (0 to 63 along the samples), and over
// everything.
void checkRangeStatistics(const ProcessingResult& r, unsigned from, unsigned to) {
    const Samples& s = r.samples;
    const RangeStatisticsIndex index = buildRangeStatistics(r);
    const bool byVoltage = s.voltageSampleCount > 0;
    const float* times = byVoltage ? s.voltageTimes.get() : s.temperatureTimes.get();
    const std::int32_t count = byVoltage ? s.voltageSampleCount : s.temperatureSampleCount;
    const auto timeAt = [&](unsigned sixtyFourths) {
        return count == 0 ? 0.0 : double(times[std::int64_t(count - 1) * sixtyFourths / 63]);
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> ranges[] = {{timeAt(from), timeAt(to)}, {inf, -inf}};
    for (const auto& [a, b] : ranges) {
        const RangeStatistics got = index.between(a, b);
        const double lo = std::min(a, b), hi = std::max(a, b);
        const Limits& l = r.limits;
        checkRange(got.voltage, s.voltageTimes.get(), s.voltageValues.get(), s.voltageSampleCount,
                   s.voltageTimeline, l.overVoltage, l.underVoltage, lo, hi);
        checkRange(got.temperature, s.temperatureTimes.get(), s.temperatureValues.get(),
                   s.temperatureSampleCount, s.temperatureTimeline, l.overTemperature,
                   l.underTemperature, lo, hi);
    }
}

// Every stored sample lies in one band; a day counts only samples with a clock time.
void checkBandsAndDays(const ProcessingResult& r) {
    const auto inBands = [](const BandTable& t) {
        std::int64_t n = 0;
        for (const Band& b : t.bands)
            n += b.samples;
        return n;
    };
    check(inBands(r.voltageBands) == r.samples.voltageSampleCount, "bands: voltage samples");
    check(inBands(r.temperatureBands) == r.samples.temperatureSampleCount,
          "bands: temperature samples");
    std::int64_t voltages = 0, temperatures = 0, events = 0;
    for (const DayRow& day : r.days) {
        voltages += day.voltage.count;
        temperatures += day.temperature.count;
        events += day.events;
    }
    check(voltages <= r.samples.voltageSampleCount &&
              temperatures <= r.samples.temperatureSampleCount &&
              events <= std::int64_t(r.events.size()),
          "days: more than the run holds");
}

std::uint32_t inputHash(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

// One export into memory: a heading and then one row per sample, event, day or band.
void checkExport(CsvExport kind, const ProcessingResult& r) {
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    check(!writeCsv(kind, r, r.settings, device), "export: failed to write into memory");
    std::int64_t rows = 0;
    switch (kind) {
    case CsvExport::Voltage:
        rows = r.samples.voltageSampleCount;
        break;
    case CsvExport::Temperature:
        rows = r.samples.temperatureSampleCount;
        break;
    case CsvExport::Events:
        rows = std::int64_t(r.events.size());
        break;
    case CsvExport::Days:
        rows = std::int64_t(r.days.size());
        break;
    case CsvExport::Bands:
        rows = std::int64_t(r.voltageBands.bands.size() + r.temperatureBands.bands.size());
        break;
    }
    check(std::count(bytes.cbegin(), bytes.cend(), '\n') == 1 + rows, "export: row count");
}
} // namespace

// Input: eight option bytes, then the image's bytes from its start.
//   0: bit 0 decimal comma (Dutch), bits 1-3 time unit
//   1-3: the six limit and filter texts, four bits each
//   4, 5: bits 0-1 the two filter units; bits 2-7 where the measuring lines stand
//   6: bits 0-4 zero for no recording-start word ahead of the input
//   7: the value of that recording-start word
// One input in 32 is also exported, the kind and whether at all drawn from a hash of the whole
// input: a writer takes a buffer of a megabyte, which costs more than a short run, and inputs
// that reach the export code would otherwise fill the corpus and pass on their choice to most
// of what is mutated from them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint8_t* image = new std::uint8_t[kImageSize]();
    static std::size_t used = 0;
    static DecoderState state; // carried between runs, as in the window
    if (size < 8)
        return 0;
    const std::uint32_t hash = inputHash(data, size);
    const std::uint8_t* opt = data;
    data += 8;
    size -= 8;
    // Most runs start with a recording-start word, so that decoding usually ends at the zero
    // words after the input; one in 32 does not, and walks the whole image looking for one,
    // which takes longer than most runs.
    const std::size_t head = (opt[6] & 31) ? 2 : 0;
    size = std::min(size, kImageSize - head);
    std::memset(image, 0, used);
    if (head) {
        image[0] = std::uint8_t(0x0C | (opt[7] >> 6));
        image[1] = opt[7];
    }
    std::memcpy(image + head, data, size);
    used = size + head;

    ProcessingSettings s = startSettings(opt[0] & 1);
    s.timeUnit = opt[0] >> 1 & 7;
    s.filterText(FilterField::OverVoltage) = kTexts[opt[1] & 15];
    s.filterText(FilterField::UnderVoltage) = kTexts[opt[1] >> 4];
    s.filterText(FilterField::OverTemperature) = kTexts[opt[2] & 15];
    s.filterText(FilterField::UnderTemperature) = kTexts[opt[2] >> 4];
    s.filterText(FilterField::VoltageTimeFilter) = kTexts[opt[3] & 15];
    s.filterText(FilterField::TemperatureTimeFilter) = kTexts[opt[3] >> 4];
    s.voltageTimeFilterUnit = opt[4] % 4;
    s.temperatureTimeFilterUnit = opt[5] % 4;
    static ProcessingResult result; // reused as the window reuses its result
    if (processImage(image, s, state, result))
        return 0;

    checkBandsAndDays(result);
    if (hasRecording(result))
        checkRangeStatistics(result, opt[4] >> 2, opt[5] >> 2);
    if (hash % 32 == 0)
        checkExport(CsvExport(hash / 32 % 5), result);
    return 0;
}
