/*
 * Turns a finished run's result into one of five CSV tables: the voltage or temperature sample
 * series, the closed events, the days, or the value bands. writeExport opens a CsvWriter on the
 * device in the locale's style and writes a byte-order mark. It then dispatches on the kind to one
 * table writer, finishes the writer and reports progress 1.0. The events and bands writers reserve
 * a row's room, write straight into it and commit the end pointer. The series writer hands a block
 * formatter to writeRows, which may run blocks on several threads. The public functions differ
 * only in whether a time range filters series rows and whether saveFile wraps the device.
 */
#include "exports.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>

#include "analysis/csvwriter.h"
#include "analysis/daily.h"
#include "analysis/wallclock.h"
#include "recording/safesave.h"
#include "recording/timeunits.h"

namespace veltrano {

namespace {
// Room reserved before each events or bands row; the row is then written through the raw pointer,
// so no row may exceed it.
constexpr std::size_t kRowBytes = 8 * kMaxNumberChars + WallClock::kMaxChars;
// The value's cached text is copied whole, whatever its length.
constexpr std::size_t kSeriesRowBytes = 2 * kMaxNumberChars + WallClock::kMaxChars + 3;

// Falls back to kInitialTimeUnit when the stored index is negative or past the table, so every
// result still gets a heading word and kTimeUnits is never indexed out of bounds.
QString unitWord(const ProcessingResult& result) {
    const int i = result.timeUnit >= 0 && result.timeUnit < int(kTimeUnits.size())
                      ? result.timeUnit
                      : kInitialTimeUnit;
    return QString::fromUtf8(kTimeUnits[std::size_t(i)].plural);
}

// The texts of recent sample values: a recording holds few distinct values, a few hundred
// raw counts under one calibration and temperature.
class ValueTexts {
public:
    explicit ValueTexts(char decimal) : decimal_(decimal) {}
    // Returns the end of the written text. On a hit the slot's 11 bytes are copied and the pointer
    // advances by the stored size, so bytes past the size are scratch that later output
    // overwrites.
    char* put(char* out, float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        // The bit pattern is multiplied and its top 9 bits pick one of 512 slots. Two values that
        // share a slot evict each other, but the full bit comparison above keeps a hit exact.
        Entry& e = entries_[(bits * 2654435761u) >> (32 - kBits)];
        if (e.bits == bits) {
            std::memcpy(out, e.text, sizeof e.text);
            return out + e.size;
        }
        char* end = putTwoDecimals(out, value, decimal_);
        // A text longer than 11 bytes is written but not cached, so that value is formatted again
        // each time.
        if (std::size_t(end - out) <= sizeof e.text) {
            e.bits = bits;
            e.size = std::uint8_t(end - out);
            std::memcpy(e.text, out, sizeof e.text);
        }
        return end;
    }

private:
    static constexpr int kBits = 9;
    struct Entry {
        std::uint32_t bits = 0xFFFFFFFF; // a NaN, whose text is empty as the size says
        std::uint8_t size = 0;
        char text[11] = {};
    };
    char decimal_;
    // Each entry takes 16 bytes, so the table is 8 KiB, built anew for every block formatted.
    Entry entries_[1 << kBits];
};

// Stored times between two ends, both included.
struct TimeRange {
    double from;
    double to;
    // A float time is compared against double ends; a NaN time fails both tests and is left out
    // whenever a range is given.
    bool holds(float t) const { return t >= from && t <= to; }
};

// One row per stored sample: its time as stored, the value, and the clock at the sample's exact
// seconds; with a range only the rows whose stored time lies in it.
void writeSeries(CsvWriter& out, const QString& unit, const QString& valueHeading,
                 const float* times, const float* values, const SampleTimeline& timeline,
                 std::int32_t count, const QDateTime& start, std::optional<TimeRange> range,
                 const WriteControl& control) {
    const char sep = out.style().separator;
    const char dec = out.style().decimal;
    out.textRow(
        {QStringLiteral("tijd (%1)").arg(unit), valueHeading, QStringLiteral("datum en tijd")});
    // Formats samples [from, to) into p and returns the new end; rows outside the range write
    // nothing, so a block may use less than its reserved room.
    const auto format = [=, &timeline](char* p, std::int64_t from, std::int64_t to) {
        // One each, for the blocks are formatted on several threads.
        WallClock clock(start);
        ValueTexts valueTexts(dec);
        // The cursor starts at the block's own first index, so blocks need not be walked in order.
        SampleTimeline::Cursor seconds(timeline, std::int32_t(from));
        for (auto i = std::int32_t(from); i < to; ++i) {
            const float t = times[i];
            if (range && !range->holds(t))
                continue;
            p = putShortest(p, t, dec);
            *p++ = sep;
            p = valueTexts.put(p, values[i]);
            *p++ = sep;
            // When the sample has no clock second, the cell stays empty but its separator is
            // already written, so every row keeps three columns.
            if (const auto second = clockSecond(seconds.seconds(i)))
                p = clock.put(p, *second);
            *p++ = '\n';
        }
        return p;
    };
    // writeRows gets the sample count and the worst case per row to size each block's buffer.
    writeRows(out, count, kSeriesRowBytes, format, control);
}

// divisor is the run's secondsPerUnit, which turns the events' times into the unit of the begin
// and end columns.
void writeEvents(CsvWriter& out, const QString& unit, const std::vector<ClosedEvent>& events,
                 int divisor) {
    const char sep = out.style().separator;
    const char dec = out.style().decimal;
    out.textRow({QStringLiteral("nummer"), QStringLiteral("soort"), QStringLiteral("hoeveelste"),
                 QStringLiteral("begin (%1)").arg(unit), QStringLiteral("einde (%1)").arg(unit),
                 QStringLiteral("duur (s)"), QStringLiteral("gemiddelde"),
                 QStringLiteral("extreem")});
    for (const ClosedEvent& e : events) {
        const char* word = eventKindWord(e.kind);
        char* p = out.reserve(kRowBytes);
        p = putInteger(p, e.number);
        *p++ = sep;
        while (*word)
            *p++ = *word++;
        *p++ = sep;
        p = putInteger(p, e.ordinal);
        *p++ = sep;
        // The same values as the event list's rows.
        p = putShortest(p, double(startInUnit(e, divisor)), dec);
        *p++ = sep;
        p = putShortest(p, double(endInUnit(e, divisor)), dec);
        *p++ = sep;
        // Duration stays in seconds in the shortest form, while average and extreme are rounded to
        // two decimals.
        p = putShortest(p, e.duration, dec);
        *p++ = sep;
        p = putTwoDecimals(p, e.average, dec);
        *p++ = sep;
        p = putTwoDecimals(p, e.extreme, dec);
        *p++ = '\n';
        out.commit(p);
    }
}

// A few hundred rows at most a year: the window's texts for each cell, quoted where needed.
void writeDays(CsvWriter& out, const DayTable& days) {
    const char dec = out.style().decimal;
    QStringList row;
    for (const char* heading : kDayColumns)
        row << QString::fromUtf8(heading);
    out.textRow(row);
    for (const DayRow& day : days) {
        row.clear();
        for (int column = 0; column < int(kDayColumns.size()); ++column)
            row << dayCellText(day, column, dec);
        out.textRow(row);
    }
}

// A band's edge: one decimal for bands of tenths (voltage), none for whole ones (temperature).
char* putEdge(char* p, std::int64_t hundredths, int hundredthsPerBand, char dec) {
    // Bands of whole units have edges that are multiples of 100 hundredths, so the division is
    // exact: 3500 becomes "35". Otherwise 1250 gives tenths 125, written "12" dec "5"; -250 gives
    // "-2" dec "5".
    if (hundredthsPerBand % 100 == 0)
        return putInteger(p, hundredths / 100);
    std::int64_t tenths = hundredths / 10;
    if (tenths < 0) {
        *p++ = '-';
        tenths = -tenths;
    }
    p = putInteger(p, tenths / 10);
    *p++ = dec;
    *p++ = char('0' + tenths % 10);
    return p;
}

void writeBands(CsvWriter& out, const ProcessingResult& result) {
    const char sep = out.style().separator;
    const char dec = out.style().decimal;
    out.textRow({QStringLiteral("soort"), QStringLiteral("van"), QStringLiteral("tot"),
                 QStringLiteral("metingen"), QStringLiteral("uren")});
    // Voltage bands come first, then temperature bands, each row tagged with its kind word.
    for (const auto& [kind, table] : {std::pair{"spanning", &result.voltageBands},
                                      std::pair{"temperatuur", &result.temperatureBands}}) {
        const int width = table->hundredthsPerBand;
        for (std::size_t i = 0; i < table->bands.size(); ++i) {
            const Band& band = table->bands[i];
            // Edges are in hundredths: with firstBand 120 and width 10, band 0 runs from 1200 to
            // 1210, written "12.0" to "12.1".
            const std::int64_t edge = (table->firstBand + std::int64_t(i)) * width;
            char* p = out.reserve(kRowBytes);
            for (const char* c = kind; *c; ++c)
                *p++ = *c;
            *p++ = sep;
            p = putEdge(p, edge, width, dec);
            *p++ = sep;
            p = putEdge(p, edge + width, width, dec);
            *p++ = sep;
            p = putInteger(p, band.samples);
            *p++ = sep;
            // The band's seconds are divided by 3600 for the uren column.
            p = putShortest(p, band.seconds / 3600, dec);
            *p++ = '\n';
            out.commit(p);
        }
    }
}
} // namespace

// A kind outside the table gives an empty string.
QString csvExportWord(CsvExport kind) {
    const auto i = std::size_t(kind);
    return i < kCsvExports.size() ? QString::fromLatin1(kCsvExports[i].word) : QString();
}

// Exact, case-sensitive match against the table's words; any other word gives nothing.
std::optional<CsvExport> csvExportFromWord(const QString& word) {
    for (const CsvExportInfo& e : kCsvExports)
        if (word == QLatin1String(e.word))
            return e.kind;
    return std::nullopt;
}

namespace {
// Writes an export; returns why it stopped: the device's error text for a failed write, "te
// weinig geheugen" when a buffer could not be had, the cancel reason when it was asked to stop.
std::optional<QString> writeExport(CsvExport kind, const ProcessingResult& result,
                                   const ProcessingSettings& settings, QIODevice& device,
                                   std::optional<TimeRange> range, const WriteControl& control) {
    // The style taken from the locale sets both the separator and the decimal mark for every
    // writer below.
    CsvWriter out(device, CsvStyle::of(settings.locale));
    out.byteOrderMark();
    const QString unit = unitWord(result);
    const Samples& s = result.samples;
    // Only the two series kinds use range and control; events, days and bands are written whole.
    switch (kind) {
    case CsvExport::Voltage:
        writeSeries(out, unit, QStringLiteral("spanning (V)"), s.voltageTimes.get(),
                    s.voltageValues.get(), s.voltageTimeline, s.voltageSampleCount,
                    settings.periodStart, range, control);
        break;
    case CsvExport::Temperature:
        writeSeries(out, unit, QStringLiteral("temperatuur (\u00B0C)"), s.temperatureTimes.get(),
                    s.temperatureValues.get(), s.temperatureTimeline, s.temperatureSampleCount,
                    settings.periodStart, range, control);
        break;
    case CsvExport::Events:
        writeEvents(out, unit, result.events, result.secondsPerUnit);
        break;
    case CsvExport::Days:
        writeDays(out, result.days);
        break;
    case CsvExport::Bands:
        writeBands(out, result);
        break;
    }
    // On a failed finish the writer's error text is returned and progress is not raised to 1.0.
    if (!out.finish())
        return out.errorString();
    control.progress(1.0);
    return std::nullopt;
}
} // namespace

std::optional<QString> writeCsv(CsvExport kind, const ProcessingResult& result,
                                const ProcessingSettings& settings, QIODevice& device) {
    // No range and a default control; any reason is wrapped in the translated "Schrijven is
    // mislukt" message.
    if (auto why = writeExport(kind, result, settings, device, std::nullopt, {}))
        return QCoreApplication::translate("veltrano::Exports", "Schrijven is mislukt: %1")
            .arg(*why);
    return std::nullopt;
}

std::optional<QString> saveCsv(CsvExport kind, const ProcessingResult& result,
                               const ProcessingSettings& settings, const QString& path,
                               const WriteControl& control) {
    // saveFile runs the writer on its device and gets back the same optional reason writeExport
    // gives.
    return saveFile(path, [&](QIODevice& file) {
        return writeExport(kind, result, settings, file, std::nullopt, control);
    });
}

std::optional<QString> writeCsvRange(CsvExport kind, const ProcessingResult& result,
                                     const ProcessingSettings& settings, double from, double to,
                                     QIODevice& device, const WriteControl& control) {
    // Ends are put in order first, so from 30 and to 10 give the range 10 to 30.
    const TimeRange range{std::min(from, to), std::max(from, to)};
    return writeExport(kind, result, settings, device, range, control);
}

std::optional<QString> saveCsvRange(CsvExport kind, const ProcessingResult& result,
                                    const ProcessingSettings& settings, double from, double to,
                                    const QString& path, const WriteControl& control) {
    // The range writer runs inside saveFile, so a range export is replaced on disk under the same
    // rule as saveCsv.
    return saveFile(path, [&](QIODevice& file) {
        return writeCsvRange(kind, result, settings, from, to, file, control);
    });
}

} // namespace veltrano
