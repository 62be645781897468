/*
 * Validates a run's settings and drives one decoding pass of a recorder image into a
 * ProcessingResult. run turns the filter texts into Limits through readLimits and checks the time
 * unit. It then resets the result while keeping its two large buffers and hands a RunSink to
 * decodeImage. The decoder calls the sink for samples and for recording ends, and the sink feeds
 * the statistics, the event detector with its block writer, and the per-day and band figures.
 * Afterwards run sets the completion flags, writes the last finished recording's summary into the
 * report's fixed lines and fills in days and bands.
 */
#include "processing.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

#include "analysis/numbers.h"
#include "analysis/runfigures.h"
#include "recording/timeunits.h"
#include "recording/wording.h"

namespace veltrano {

// Indexed by field, so the array lines up with kFilterFields; over-voltage is left empty here.
std::array<QString, kFilterFieldCount> ProcessingSettings::startFilterTexts() {
    std::array<QString, kFilterFieldCount> texts;
    for (const FilterFieldInfo& f : kFilterFields)
        texts[std::size_t(f.field)] = QString::fromUtf8(f.startText);
    return texts;
}

ProcessingSettings ProcessingSettings::defaults(const QLocale& locale) {
    ProcessingSettings s;
    s.locale = locale;
    // Built with the locale's decimal point, "12,6" under a Dutch locale and "12.6" under an
    // English one, so it reads back under the same locale.
    s.filterText(FilterField::OverVoltage) =
        QStringLiteral("12") + locale.decimalPoint() + QStringLiteral("6");
    s.periodStart = QDateTime(QDate(2016, 7, 18), QTime(16, 30, 30));
    s.periodEnd = QDateTime(QDate(2016, 7, 18), QTime(8, 50, 25));
    return s;
}

namespace {
// A unit out of range: no input holds it.
SettingsError unitError(const char* source) {
    // The same source text in two wordings, one for the user and one for a file.
    return {std::nullopt, worded(Wording::User, "veltrano::Processing", source),
            worded(Wording::File, "veltrano::Processing", source)};
}
} // namespace

// Stops at the first field, in kFilterFields order, whose text is not a number, and names that
// field. Fields before it have already been written into limits. On success all six values and
// both unit lengths are set.
std::optional<SettingsError> readLimits(const ProcessingSettings& s, Limits& limits) {
    for (const FilterFieldInfo& f : kFilterFields) {
        const QString& text = s.filterText(f.field);
        const auto value = parseLocaleNumber(text, s.locale);
        if (!value) {
            // A long text is cut to its first 40 characters plus an ellipsis, so a pasted block
            // cannot swamp the message.
            const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
            const auto message = [&](Wording wording) {
                const QString caption = worded(wording, "veltrano::FilterFields", f.caption);
                // Blank or whitespace-only text asks for a number; anything else is quoted as
                // invalid with an example in the locale's decimal mark, such as "12,5".
                return shown.trimmed().isEmpty()
                           ? worded(wording, "veltrano::Processing",
                                    QT_TRANSLATE_NOOP("veltrano::Processing",
                                                      "Vul bij \"%1\" een getal in."))
                                 .arg(caption)
                           : worded(wording, "veltrano::Processing",
                                    QT_TRANSLATE_NOOP("veltrano::Processing",
                                                      "\"%1\" bij \"%2\" is geen geldig getal. "
                                                      "Vul een getal in, bijvoorbeeld %3."))
                                 .arg(shown, caption,
                                      QStringLiteral("12") + s.locale.decimalPoint() +
                                          QStringLiteral("5"));
            };
            return SettingsError{f.field, message(Wording::User), message(Wording::File)};
        }
        // Writes through the member pointer into the Limits field the table names for this input.
        limits.*f.value = *value;
    }
    // Both unit indexes are checked before either is used to index kFilterUnits.
    if (s.voltageTimeFilterUnit < 0 || s.voltageTimeFilterUnit >= int(kFilterUnits.size()) ||
        s.temperatureTimeFilterUnit < 0 || s.temperatureTimeFilterUnit >= int(kFilterUnits.size()))
        return unitError(
            QT_TRANSLATE_NOOP("veltrano::Processing", "Onbekende eenheid van het tijdfilter."));
    limits.voltageFilterUnitSeconds = kFilterUnits[std::size_t(s.voltageTimeFilterUnit)].seconds;
    limits.temperatureFilterUnitSeconds =
        kFilterUnits[std::size_t(s.temperatureTimeFilterUnit)].seconds;
    return std::nullopt;
}

namespace {

// Receives the decoder's samples and runs events, statistics, the summary, and the per-day
// and band figures on the same pass.
class RunSink {
public:
    // writer_ is declared before events_, so it is built first and events_ can take it by
    // reference; progress_ is held by reference and must outlive the sink.
    RunSink(const ProcessingSettings& settings, ProcessingResult& result,
            const ProgressCallback& progress)
        : settings_(settings), result_(result), progress_(progress),
          writer_(result.report, result.limits, settings.locale, result.secondsPerUnit,
                  result.unitWord),
          events_(result.limits, result.secondsPerUnit, result.eventList, writer_, result.events),
          figures_(settings.periodStart, result.limits) {}

    // An empty callback is skipped, so a run without progress reporting pays nothing here.
    void progress(std::size_t word) {
        if (progress_)
            progress_(word);
    }
    void voltageIntervalText(const QString& text) {
        result_.report.replace(FixedLine::VoltageInterval, text);
    }
    void temperatureIntervalText(const QString& text) {
        result_.report.replace(FixedLine::TemperatureInterval, text);
    }

    void voltageEvent(float v, double clock, double interval) {
        events_.voltageEvent(v, clock, interval);
    }
    // Voltage statistics count every stored sample, while event starts and ends come only through
    // voltageEvent.
    void voltageStored(float v) {
        result_.stats.voltage.add(v);
        events_.voltageGather(v);
    }
    // Every stored sample, also the temperatures outside the gate below, a block at a time.
    void samplesTaken(const StoredSamples& stored) { figures_.take(stored, result_.samples); }
    void temperature(float t, double clock, double interval) {
        result_.stats.temperature.add(t);
        // The temperature gate, applied after the statistics unlike the voltage gate (see
        // decodeImage): outside -40 to 120 °C a temperature starts and ends no event.
        if (t < -40.0f || t > 120.0f)
            return;
        events_.temperatureEvent(t, clock, interval);
    }

    // Each call overwrites the means, recording length, event count and summary, so after the pass
    // they hold the last call's values. Without voltage samples the voltage mean is left as it was
    // and "Geen metingen" is added; without temperature samples the mean becomes NaN.
    void endOfRecording(double lastVoltageClock, double voltageClock) {
        Statistics& s = result_.stats;
        if (s.voltage.count == 0)
            result_.messages << QCoreApplication::translate("veltrano::Processing",
                                                            "Geen metingen");
        else
            s.voltage.mean = s.voltage.sum / s.voltage.count;
        s.temperature.mean =
            s.temperature.count == 0 ? std::nan("") : s.temperature.sum / s.temperature.count;

        result_.recordingSeconds = lastVoltageClock;
        // Events still open are closed before counting, so the count includes them.
        events_.closeAll();
        result_.eventCount = events_.eventCount();
        lastSummary_ = {s, lastVoltageClock, events_.eventCount()};
        // The clock in seconds is divided in long double: 7200 s at 3600 seconds per unit gives 2.
        result_.lastVoltageTime =
            double(static_cast<long double>(voltageClock) / result_.secondsPerUnit);
        result_.lastSummary = {s, figures_.voltageLimitSeconds(),
                               figures_.temperatureLimitSeconds()};
    }

    // The image ended inside a recording: its samples up to the last voltage sample; no
    // summary, and events still open stay unreported.
    void cutOff(double lastVoltageClock) {
        // Converted the same way as in endOfRecording.
        result_.lastVoltageTime =
            double(static_cast<long double>(lastVoltageClock) / result_.secondsPerUnit);
    }

    std::int32_t eventCount() const { return events_.eventCount(); }
    void leaveOutEventBlocks() { writer_.leaveOutBlocks(); }

    // The summary at the report's top: the last finished recording's. Written once at the
    // end, as each recording's would replace the one before.
    void putSummary() {
        // With no finished recording the summary lines of the report are left untouched.
        if (!lastSummary_)
            return;
        writeSummary(lastSummary_->stats, lastSummary_->recordingSeconds);
        result_.report.replace(
            FixedLine::EventCount,
            QCoreApplication::translate("veltrano::Report", "Aantal calamiteiten \t") +
                QString::number(lastSummary_->eventCount));
    }

    // Days and bands of every stored sample, once the decoder is through.
    void putFigures() {
        // Days need the closed event list, so this must run after decoding has closed every event.
        result_.days = figures_.days(result_.events);
        result_.voltageBands = figures_.voltageBands();
        result_.temperatureBands = figures_.temperatureBands();
    }

private:
    // Replaces the report's fixed summary lines. The recording length is split into parts, each
    // modulo the next unit: 100000 s gives 40 seconds, 46 minutes, 3 hours, 1 day, and weeks as
    // the measured fraction 100000 / 604800.
    void writeSummary(const Statistics& s, double recordingSeconds) {
        const QLocale& locale = settings_.locale;
        const auto measured = [&locale](long double v) { return formatMeasured(v, locale); };
        const auto t = [](const char* source) {
            return QCoreApplication::translate("veltrano::Report", source);
        };
        Report& report = result_.report;
        report.replace(FixedLine::Period,
                       t(QT_TRANSLATE_NOOP("veltrano::Report", "Periode gemeten vanaf %1 tot %2"))
                           .arg(locale.toString(settings_.periodStart.date(), QLocale::ShortFormat),
                                locale.toString(settings_.periodEnd.date(), QLocale::ShortFormat)));
        const QString volt = t(QT_TRANSLATE_NOOP("veltrano::Report", " Volt"));
        const QString celsius = QStringLiteral(" \u00B0C");
        const auto figure = [&](FixedLine line, const QString& label, double value,
                                const QString& unit) {
            report.replace(line, label + measured(value) + unit);
        };
        figure(FixedLine::AverageVoltage,
               t(QT_TRANSLATE_NOOP("veltrano::Report", "Gemiddelde spanning\t")), s.voltage.mean,
               volt);
        figure(FixedLine::MaxVoltage, t(QT_TRANSLATE_NOOP("veltrano::Report", "Max spanning\t")),
               s.voltage.max, volt);
        figure(FixedLine::MinVoltage, t(QT_TRANSLATE_NOOP("veltrano::Report", "Min spanning\t")),
               s.voltage.min, volt);
        report.replace(FixedLine::BlankAfterVoltage, QString());
        // Without temperature samples there is no average to show.
        report.replace(FixedLine::AverageTemperature,
                       t(QT_TRANSLATE_NOOP("veltrano::Report", "Gemiddelde temperatuur\t")) +
                           (s.temperature.count == 0
                                ? t(QT_TRANSLATE_NOOP("veltrano::Report", "geen metingen"))
                                : measured(s.temperature.mean) + celsius));
        figure(FixedLine::MaxTemperature,
               t(QT_TRANSLATE_NOOP("veltrano::Report", "Max temperatuur\t")), s.temperature.max,
               celsius);
        figure(FixedLine::MinTemperature,
               t(QT_TRANSLATE_NOOP("veltrano::Report", "Min temperatuur\t")), s.temperature.min,
               celsius);
        report.replace(FixedLine::BlankAfterTemperature, QString());
        report.replace(FixedLine::BlankAfterIntervals, QString());
        const long double seconds = recordingSeconds;
        const auto wholeSeconds = static_cast<std::int64_t>(seconds) % 60;
        const auto minutes = static_cast<std::int64_t>(seconds / 60) % 60;
        const auto hours = static_cast<std::int64_t>(seconds / 3600) % 24;
        const auto days = static_cast<std::int64_t>(seconds / 86400) % 7;
        report.replace(FixedLine::Seconds,
                       t(QT_TRANSLATE_NOOP("veltrano::Report", "%1 seconden")).arg(wholeSeconds));
        report.replace(FixedLine::Minutes,
                       t(QT_TRANSLATE_NOOP("veltrano::Report", "%1 minuten")).arg(minutes));
        report.replace(FixedLine::Hours,
                       t(QT_TRANSLATE_NOOP("veltrano::Report", "%1 uren")).arg(hours));
        report.replace(FixedLine::Days,
                       t(QT_TRANSLATE_NOOP("veltrano::Report", "%1 dagen")).arg(days));
        report.replace(
            FixedLine::Weeks,
            t(QT_TRANSLATE_NOOP("veltrano::Report", "%1 weken")).arg(measured(seconds / 604800)));
    }

    // Both are references into the caller's objects, so the sink must not outlive the settings or
    // the result.
    const ProcessingSettings& settings_;
    ProcessingResult& result_;
    const ProgressCallback& progress_;
    EventBlockWriter writer_;
    EventDetector events_;
    RunFigures figures_;
    // A snapshot taken at the last endOfRecording; putSummary writes from it once decoding is
    // done.
    struct Summary {
        Statistics stats;
        double recordingSeconds;
        std::int32_t eventCount;
    };
    std::optional<Summary> lastSummary_;
};

} // namespace

namespace {
// kKeepSamples chooses at compile time whether samples and event blocks are kept.
template <bool kKeepSamples>
std::optional<SettingsError> run(const std::uint8_t* image, const ProcessingSettings& settings,
                                 DecoderState& state, ProcessingResult& result,
                                 const ProgressCallback& progress) {
    Limits limits;
    if (auto error = readLimits(settings, limits))
        return error;
    if (settings.timeUnit < 0 || settings.timeUnit >= int(kTimeUnits.size()))
        return unitError(QT_TRANSLATE_NOOP("veltrano::Processing", "Onbekende tijdeenheid."));

    const TimeUnit& unit = kTimeUnits[std::size_t(settings.timeUnit)];
    // A fresh result but for the two large buffers, which are kept and emptied: no field can
    // keep a value of the run before.
    ProcessingResult fresh;
    // The buffers are swapped out before the move-assignment, so their allocations survive while
    // every other field takes a fresh value.
    std::swap(fresh.samples, result.samples);
    std::swap(fresh.eventList, result.eventList);
    result = std::move(fresh);
    // Empties the kept buffers so no samples or event entries of the earlier run remain.
    result.samples.recreate();
    result.eventList.recreate();
    result.limits = limits;
    result.settings = settings;
    result.timeUnit = settings.timeUnit;
    result.secondsPerUnit = unit.divisor;
    result.unitWord = QCoreApplication::translate("veltrano::TimeUnits", unit.singular);

    RunSink sink(settings, result, progress);
    // Must come before decodeImage, so the writer leaves blocks out from the first event on.
    if constexpr (!kKeepSamples)
        sink.leaveOutEventBlocks();
    result.decode =
        decodeImage<RunSink, kKeepSamples>(image, unit.divisor, state, result.samples, sink);
    if constexpr (!kKeepSamples) {
        // Nothing was stored: the arrays are left as recreate() left them, without the values
        // of the blocks the decoder kept in their first entries (at most kProgressEveryWords).
        Samples& s = result.samples;
        // Clears at most kProgressEveryWords entries, fewer when the count is smaller.
        const auto blockEntries = [](std::int32_t count) {
            return std::size_t(std::min<std::int64_t>(count, kProgressEveryWords));
        };
        std::fill_n(s.voltageValues.get(), blockEntries(s.voltageSampleCount), 0.0f);
        std::fill_n(s.temperatureValues.get(), blockEntries(s.temperatureSampleCount), 0.0f);
        result.samples.voltageSampleCount = 0;
        result.samples.temperatureSampleCount = 0;
        result.samples.voltageTimeline.clear();
        result.samples.temperatureTimeline.clear();
    }
    result.completed = result.decode.completed;
    // A cut-off needs a started recording that did not complete; the last voltage time then comes
    // from the decoder's last voltage clock.
    result.cutOff = !result.completed && result.decode.recordingStarted;
    if (result.cutOff)
        sink.cutOff(result.decode.lastVoltageClock);
    result.summaries = result.decode.summaries;
    // Taken from the sink after the pass, so it also counts events written before a cut-off.
    result.eventCount = sink.eventCount();
    sink.putSummary();
    sink.putFigures();
    return std::nullopt;
}
} // namespace

// Keeps the samples and event blocks and reports progress through the given callback.
std::optional<SettingsError> processImage(const std::uint8_t* image,
                                          const ProcessingSettings& settings, DecoderState& state,
                                          ProcessingResult& result,
                                          const ProgressCallback& progress) {
    return run<true>(image, settings, state, result, progress);
}

std::optional<SettingsError> processImageWithoutSamples(const std::uint8_t* image,
                                                        const ProcessingSettings& settings,
                                                        DecoderState& state,
                                                        ProcessingResult& result) {
    // Passes an empty callback, so no progress is reported, and keeps no samples or event blocks.
    return run<false>(image, settings, state, result, {});
}

} // namespace veltrano
