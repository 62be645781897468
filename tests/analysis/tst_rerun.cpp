/*
 * Checks that a ProcessingResult reused for a second run comes out the same as a fresh one. A
 * first image is run into the result with other settings. The second image is then run both into
 * that used result and into a new one, and the two are compared. Dump turns every field into "name
 * = value" lines, with floating values written so exactly that any difference in their bits shows.
 * Each data row gives the two images and the run function. Every run gets its own DecoderState, so
 * only the ProcessingResult carries over.
 */
#include <algorithm>
#include <functional>

#include <QTest>
#include <QTimeZone>

#include "processingfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Every field of a result as lines of text, so that a comparison names the first that differs.
// The structured bindings list every field: one added to a struct does not compile here until
// it is listed.
class Dump {
public:
    // Sample array entries 0 up to `entries` are listed, beyond the counts too.
    explicit Dump(std::int32_t entries) : entries_(entries) {}

    // The lines come in the order add visits the fields, so QCOMPARE on two of these lists points
    // at the first field that differs.
    QStringList lines;

    void add(const QString& name, const ProcessingResult& r) {
        const auto& [samples, eventList, eventCount, events, report, messages, stats, completed,
                     cutOff, summaries, lastVoltageTime, recordingSeconds, lastSummary, timeUnit,
                     secondsPerUnit, unitWord, limits, decode, days, voltageBands, temperatureBands,
                     settings] = r;
        add(name + ".samples", samples);
        add(name + ".eventList", eventList);
        add(name + ".eventCount", eventCount);
        // Each element gets its own line and the size follows. If the reused result has 5 events
        // and the fresh one 3, the lines events[3], events[4] and the size all show it.
        for (std::size_t i = 0; i < events.size(); ++i)
            add(name + QStringLiteral(".events[%1]").arg(i), events[i]);
        add(name + ".events.size", events.size());
        // A flagged report line gets " (red)" added, so a change in colour alone still changes the
        // text.
        for (std::size_t i = 0; i < report.lines().size(); ++i)
            add(name + QStringLiteral(".report[%1]").arg(i),
                report.lines()[i].text + (report.lines()[i].red ? " (red)" : ""));
        add(name + ".report.red", report.red());
        // Messages are joined with '|'. For example, ["a", "b"] becomes the single line "a|b".
        add(name + ".messages", messages.join('|'));
        add(name + ".stats", stats);
        add(name + ".completed", completed);
        add(name + ".cutOff", cutOff);
        add(name + ".summaries", summaries);
        add(name + ".lastVoltageTime", lastVoltageTime);
        add(name + ".recordingSeconds", recordingSeconds);
        add(name + ".lastSummary", lastSummary);
        add(name + ".timeUnit", timeUnit);
        add(name + ".secondsPerUnit", secondsPerUnit);
        add(name + ".unitWord", unitWord);
        add(name + ".limits", limits);
        add(name + ".decode", decode);
        for (std::size_t i = 0; i < days.size(); ++i)
            add(name + QStringLiteral(".days[%1]").arg(i), days[i]);
        add(name + ".days.size", days.size());
        add(name + ".voltageBands", voltageBands);
        add(name + ".temperatureBands", temperatureBands);
        add(name + ".settings", settings);
    }

private:
    // Every field ends up here as one line in the form "name = value".
    void line(const QString& name, const QString& value) { lines << name + " = " + value; }

    void add(const QString& name, bool v) { line(name, v ? "true" : "false"); }
    void add(const QString& name, int v) { line(name, QString::number(v)); }
    void add(const QString& name, std::int64_t v) { line(name, QString::number(v)); }
    void add(const QString& name, std::size_t v) { line(name, QString::number(v)); }
    // A float goes through double with 9 significant digits, and a double below with 17. Those are
    // enough to tell any two values of each type apart.
    void add(const QString& name, float v) { line(name, QString::number(double(v), 'g', 9)); }
    void add(const QString& name, double v) { line(name, QString::number(v, 'g', 17)); }
    // %La writes the long double in hexadecimal floating form, which is exact, so no rounding can
    // hide a difference.
    void add(const QString& name, long double v) { line(name, QString::asprintf("%La", v)); }
    void add(const QString& name, const QString& v) { line(name, v); }
    // Besides the ISO time with milliseconds, the line holds the time spec as a number and the
    // zone id. Two date-times at the same instant but in different zones, such as one left over
    // from the Amsterdam start, still differ.
    void add(const QString& name, const QDateTime& v) {
        line(name, v.toString(Qt::ISODateWithMs) + ' ' + QString::number(int(v.timeSpec())) + ' ' +
                       QString::fromLatin1(v.timeZone().id()));
    }

    void add(const QString& name, const Samples& s) {
        const auto& [voltageValues, voltageTimes, temperatureValues, temperatureTimes,
                     voltageSampleCount, temperatureSampleCount, voltageTimeline,
                     temperatureTimeline, beginPointSeconds, beginPointCount, droppedBeginPoints] =
            s;
        // The loop runs from 0 through entries_ inclusive, so 4097 rows for 4096. It goes past the
        // sample counts so that values a first run left in the arrays beyond them show. The four
        // arrays must hold at least entries_ + 1 entries.
        for (std::int32_t i = 0; i <= entries_; ++i)
            line(name + QStringLiteral("[%1]").arg(i),
                 QStringLiteral("%1 %2 %3 %4")
                     .arg(double(voltageValues[i]), 0, 'g', 9)
                     .arg(double(voltageTimes[i]), 0, 'g', 9)
                     .arg(double(temperatureValues[i]), 0, 'g', 9)
                     .arg(double(temperatureTimes[i]), 0, 'g', 9));
        add(name + ".voltageSampleCount", voltageSampleCount);
        add(name + ".temperatureSampleCount", temperatureSampleCount);
        add(name + ".voltageTimeline", voltageTimeline);
        add(name + ".temperatureTimeline", temperatureTimeline);
        for (std::size_t i = 0; i < beginPointSeconds.size(); ++i)
            add(name + QStringLiteral(".beginPointSeconds[%1]").arg(i), beginPointSeconds[i]);
        add(name + ".beginPointCount", beginPointCount);
        add(name + ".droppedBeginPoints", droppedBeginPoints);
    }
    // Each stretch is written as its first, clockBefore (17 digits) and interval, followed by the
    // number of stretches.
    void add(const QString& name, const SampleTimeline& t) {
        for (std::size_t i = 0; i < t.stretches().size(); ++i) {
            const auto& [first, clockBefore, interval] = t.stretches()[i];
            line(name + QStringLiteral("[%1]").arg(i),
                 QStringLiteral("%1 %2 %3").arg(first).arg(clockBefore, 0, 'g', 17).arg(interval));
        }
        add(name + ".size", t.stretches().size());
    }
    // Every one of the kCapacity slots is listed, used or not. A slot the first run filled and the
    // second did not therefore differs.
    void add(const QString& name, const EventList& list) {
        for (int n = 0; n < EventList::kCapacity; ++n)
            line(name + QStringLiteral("[%1]").arg(n),
                 QString::asprintf("%La %La %d", list.start[n], list.end[n], int(list.kind[n])));
    }
    void add(const QString& name, const ClosedEvent& e) {
        const auto& [kind, number, ordinal, moment, duration, average, extreme, cross] = e;
        add(name + ".kind", int(kind));
        add(name + ".number", number);
        add(name + ".ordinal", ordinal);
        add(name + ".moment", moment);
        add(name + ".duration", duration);
        add(name + ".average", average);
        add(name + ".extreme", extreme);
        // The cross figures are split into their four fields so that a difference names which one.
        const auto& [sum, count, max, min] = cross;
        add(name + ".cross.sum", sum);
        add(name + ".cross.count", count);
        add(name + ".cross.max", max);
        add(name + ".cross.min", min);
    }
    void add(const QString& name, const SampleStatistics& s) {
        const auto& [sum, count, max, min, mean] = s;
        add(name + ".sum", sum);
        add(name + ".count", count);
        add(name + ".max", max);
        add(name + ".min", min);
        add(name + ".mean", mean);
    }
    void add(const QString& name, const Statistics& s) {
        const auto& [voltage, temperature] = s;
        add(name + ".voltage", voltage);
        add(name + ".temperature", temperature);
    }
    void add(const QString& name, const LimitSeconds& s) {
        const auto& [above, between, below] = s;
        add(name + ".above", above);
        add(name + ".between", between);
        add(name + ".below", below);
    }
    void add(const QString& name, const SummaryFigures& f) {
        const auto& [stats, voltage, temperature] = f;
        add(name + ".stats", stats);
        add(name + ".voltage", voltage);
        add(name + ".temperature", temperature);
    }
    void add(const QString& name, const Limits& l) {
        const auto& [overVoltage, underVoltage, overTemperature, underTemperature,
                     voltageTimeFilter, temperatureTimeFilter, voltageFilterUnitSeconds,
                     temperatureFilterUnitSeconds] = l;
        add(name + ".overVoltage", overVoltage);
        add(name + ".underVoltage", underVoltage);
        add(name + ".overTemperature", overTemperature);
        add(name + ".underTemperature", underTemperature);
        add(name + ".voltageTimeFilter", voltageTimeFilter);
        add(name + ".temperatureTimeFilter", temperatureTimeFilter);
        add(name + ".voltageFilterUnitSeconds", voltageFilterUnitSeconds);
        add(name + ".temperatureFilterUnitSeconds", temperatureFilterUnitSeconds);
    }
    void add(const QString& name, const DecodeOutcome& d) {
        const auto& [completed, recordingStarted, summaries, voltageClock, temperatureClock,
                     lastVoltageClock, wordsRead] = d;
        add(name + ".completed", completed);
        add(name + ".recordingStarted", recordingStarted);
        add(name + ".summaries", summaries);
        add(name + ".voltageClock", voltageClock);
        add(name + ".temperatureClock", temperatureClock);
        add(name + ".lastVoltageClock", lastVoltageClock);
        add(name + ".wordsRead", wordsRead);
    }
    void add(const QString& name, const DayFigures& f) {
        const auto& [count, min, max, minTime, maxTime, sum] = f;
        add(name + ".count", count);
        add(name + ".min", min);
        add(name + ".max", max);
        // Times are written with milliseconds, so a minimum at 23:59:59.500 does not collapse into
        // 23:59:59.
        add(name + ".minTime", minTime.toString(u"HH:mm:ss.zzz"));
        add(name + ".maxTime", maxTime.toString(u"HH:mm:ss.zzz"));
        add(name + ".sum", sum);
    }
    void add(const QString& name, const DayRow& day) {
        const auto& [date, voltage, temperature, events] = day;
        add(name + ".date", date.toString(Qt::ISODate));
        add(name + ".voltage", voltage);
        add(name + ".temperature", temperature);
        add(name + ".events", events);
    }
    void add(const QString& name, const BandTable& t) {
        const auto& [hundredthsPerBand, firstBand, bands, secondsAbove, secondsBetween,
                     secondsBelow] = t;
        add(name + ".hundredthsPerBand", hundredthsPerBand);
        add(name + ".firstBand", firstBand);
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const auto& [samples, seconds] = bands[i];
            add(name + QStringLiteral(".bands[%1].samples").arg(i), samples);
            add(name + QStringLiteral(".bands[%1].seconds").arg(i), seconds);
        }
        add(name + ".bands.size", bands.size());
        add(name + ".secondsAbove", secondsAbove);
        add(name + ".secondsBetween", secondsBetween);
        add(name + ".secondsBelow", secondsBelow);
    }
    void add(const QString& name, const ProcessingSettings& s) {
        const auto& [filterTexts, voltageTimeFilterUnit, temperatureTimeFilterUnit, timeUnit,
                     periodStart, periodEnd, locale, imageSource] = s;
        // The filter texts are joined in their order with '|' into one line.
        add(name + ".filterTexts", QStringList(filterTexts.begin(), filterTexts.end()).join('|'));
        add(name + ".voltageTimeFilterUnit", voltageTimeFilterUnit);
        add(name + ".temperatureTimeFilterUnit", temperatureTimeFilterUnit);
        add(name + ".timeUnit", timeUnit);
        add(name + ".periodStart", periodStart);
        add(name + ".periodEnd", periodEnd);
        add(name + ".locale", locale.name());
        add(name + ".imageSource", imageSource);
    }

    // The highest sample array index listed; see the loop above.
    std::int32_t entries_;
};

using Image = std::function<std::vector<std::uint8_t>()>;
using Run = std::optional<SettingsError> (*)(const std::uint8_t*, const ProcessingSettings&,
                                             DecoderState&, ProcessingResult&);

// Gives processImage a plain function of exactly the Run type, so it can sit in the data table
// next to processImageWithoutSamples.
std::optional<SettingsError> withSamples(const std::uint8_t* image,
                                         const ProcessingSettings& settings, DecoderState& state,
                                         ProcessingResult& result) {
    return processImage(image, settings, state, result);
}

// Events of every kind on two days, a few begin points, two summaries.
std::vector<std::uint8_t> eventsOnTwoDays() {
    ImageBuilder b = minuteRecording();
    b.voltage(12.3, 700).voltage(12.8, 10).beginPoint().voltage(11.0, 9).voltage(12.3, 800);
    b.temperature(45, 7).temperature(-5, 8).temperature(20).voltage(12.4, 30);
    b.endOfRecording().recording(2, 1).beginPoint().voltage(13.1, 40).temperature(38, 3);
    return b.done().image();
}

// A recording whose download broke off inside a word: no summary.
std::vector<std::uint8_t> cutOffInAWord() {
    ImageBuilder b = minuteRecording();
    b.voltage(12.9, 25).temperature(-3, 4).voltage(11.2, 7).beginPoint().voltage(12.5, 3);
    // One lone byte with the voltage-sample tag in its upper bits: the image ends partway into a
    // word. The image is taken without done().
    b.bytes({std::uint8_t(tag::VoltageSample << 2)});
    return b.image();
}

std::vector<std::uint8_t> erased() {
    // kImageSize bytes that are all 0xFF, the erased memory.
    return std::vector<std::uint8_t>(kImageSize, 0xFF);
}

// Both runs share the two time filters, "0" for voltage and "2" for temperature. The limits differ
// only by the over-voltage text set on the first settings.
ProcessingSettings settingsOf(int timeUnit, const QLocale& locale, const QDateTime& start) {
    ProcessingSettings s = ProcessingSettings::defaults(locale);
    s.timeUnit = timeUnit;
    s.periodStart = start;
    s.filterText(FilterField::VoltageTimeFilter) = "0";
    s.filterText(FilterField::TemperatureTimeFilter) = "2";
    return s;
}

} // namespace

// Needed so that QTest::addColumn and QFETCH can carry the Image and Run types.
Q_DECLARE_METATYPE(Image)
Q_DECLARE_METATYPE(Run)

// A result reused for another run holds what a fresh one would: nothing of the run before.
class TestRerun : public QObject {
    Q_OBJECT
private slots:
    void secondRunAsInAFreshResult_data() {
        QTest::addColumn<Image>("first");
        QTest::addColumn<Image>("second");
        QTest::addColumn<Run>("run");
        // Each Image calls its builder again whenever it is invoked, so every run gets a new
        // vector.
        const Image events(eventsOnTwoDays), cutOff(cutOffInAWord), empty(erased);
        const Run all = withSamples, figures = processImageWithoutSamples;
        // Each image is tried after each of the others, including after itself ("events, then the
        // same"). The last two rows repeat cases with the run that stores no samples.
        QTest::newRow("events, then erased") << events << empty << all;
        QTest::newRow("cut off, then erased") << cutOff << empty << all;
        QTest::newRow("events, then cut off") << events << cutOff << all;
        QTest::newRow("erased, then events") << empty << events << all;
        QTest::newRow("cut off, then events") << cutOff << events << all;
        QTest::newRow("events, then the same") << events << events << all;
        QTest::newRow("figures only: events, then erased") << events << empty << figures;
        QTest::newRow("figures only: events, then cut off") << events << cutOff << figures;
    }
    void secondRunAsInAFreshResult() {
        QFETCH(Image, first);
        QFETCH(Image, second);
        QFETCH(Run, run);
        // The first run in other settings: unit, locale, start and limits all differ.
        ProcessingSettings before =
            settingsOf(2, QLocale::c(),
                       QDateTime(QDate(2023, 10, 29), QTime(1, 30), QTimeZone("Europe/Amsterdam")));
        // Only the first run gets this over-voltage limit, so a limit or event that carried over
        // would differ.
        before.filterText(FilterField::OverVoltage) = "12.7";
        const ProcessingSettings after =
            settingsOf(1, dutch(), QDateTime(QDate(2024, 2, 28), QTime(23, 50)));

        ProcessingResult reused;
        DecoderState firstState;
        // The vector returned by first() lives until the end of this full expression, so its data
        // pointer stays valid for the whole run.
        QVERIFY(!run(first().data(), before, firstState, reused));

        // The second image is kept in a named vector because both runs read the same bytes.
        const std::vector<std::uint8_t> image = second();
        // Separate decoder states keep the two runs apart: the result is the only thing they could
        // share.
        DecoderState reusedState, freshState;
        // A returned SettingsError would mean the settings were refused, and the comparison would
        // then prove nothing.
        QVERIFY(!run(image.data(), after, reusedState, reused));
        ProcessingResult fresh;
        QVERIFY(!run(image.data(), after, freshState, fresh));

        // Beyond every sample these images hold: a run without samples stores none either.
        constexpr std::int32_t kEntries = 4096;
        // The dump has to reach past the fresh run's samples. For example, 300 voltages and 100
        // temperatures add up to 400, below 4096.
        QVERIFY(fresh.samples.voltageSampleCount + fresh.samples.temperatureSampleCount < kEntries);
        Dump expected(kEntries), seen(kEntries);
        expected.add("result", fresh);
        seen.add("result", reused);
        // On a mismatch QCOMPARE names the first differing line, such as "result.days.size = 2"
        // against "= 1".
        QCOMPARE(seen.lines, expected.lines);
    }
};

// The test runs without a GUI application and with the slots above.
QTEST_GUILESS_MAIN(TestRerun)
#include "tst_rerun.moc"
