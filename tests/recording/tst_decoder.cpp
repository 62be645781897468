/*
 * Builds small logger images with ImageBuilder, runs each one through processImage by way of the
 * process fixture, and checks the decoded samples, times, calibration, messages and report lines.
 * Each slot builds its own image, so no slot depends on another. The data-driven slots pair a
 * _data table with a slot that fetches its columns row by row. Together they cover calibration
 * carried in DecoderState, rejected samples, joined recordings, the sample timeline and its
 * cursors, zero words, the capped begin-point list and the fast time-unit conversion.
 */
#include <cmath>
#include <tuple>

#include <QTest>

#include "processingfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {
// Copies voltageSampleCount entries of the time array into a vector, so that QCOMPARE checks a
// whole sequence at once and prints both sides when they differ.
std::vector<float> voltageTimes(const ProcessedImage& p) {
    return {p->samples.voltageTimes.get(),
            p->samples.voltageTimes.get() + p->samples.voltageSampleCount};
}
} // namespace

class TestDecoder : public QObject {
    Q_OBJECT
private slots:
    void fastRecordingExampleWords() {
        ImageBuilder b;
        b.word(3, 18).word(33, 18).word(16, 341).done();
        const auto p = process(b, dutchSettings(0));
        QCOMPARE(p->samples.voltageSampleCount, 1);
        QCOMPARE(p->samples.voltageValues[0], 12.78f);
        QCOMPARE(p->samples.voltageTimes[0], 0.0f);
        QCOMPARE(p.line(9), QString("Spanningmeetinterval\t Snelmeten"));
    }

    // Rows "value 0" and "value 800" both give 15.0 V from 400 counts, which is 0.0375 V per
    // count. "value 1000" gives 12.0, which is 400 × 0.03. Without a calibration word, the factor
    // carried in from earlier decides the result.
    void calibration_data() {
        QTest::addColumn<int>("word"); // -1: no calibration word
        QTest::addColumn<float>("carried");
        QTest::addColumn<int>("raw");
        QTest::addColumn<float>("volts");
        QTest::newRow("value 0") << 0 << kInitialCalibration << 400 << 15.0f;
        QTest::newRow("value 800") << 800 << kInitialCalibration << 400 << 15.0f;
        QTest::newRow("value 1000") << 1000 << kInitialCalibration << 400 << 12.0f;
        QTest::newRow("none after start") << -1 << kInitialCalibration << 400 << 14.94f;
        QTest::newRow("none, kept from the last run") << -1 << 0.03f << 400 << 12.0f;
    }
    // Seeds DecoderState.voltsPerCount the way an earlier run would leave it. A calibration word
    // in the image, when the row has one, takes its place.
    void calibration() {
        QFETCH(int, word);
        QFETCH(float, carried);
        QFETCH(int, raw);
        QFETCH(float, volts);
        ImageBuilder b;
        if (word >= 0)
            b.calibration(word);
        // The calibration word is written before the recording so that it applies to the one
        // voltage sample.
        b.recording(2, 1).temperature(20).voltageRaw(raw).done();
        DecoderState state;
        state.voltsPerCount = carried;
        const auto p = process(b, dutchSettings(), state);
        QCOMPARE(p->samples.voltageValues[0], volts);
    }

    // The rows fit celsius = raw × 0.2 − 50. For example, 375 gives 75 − 50 = 25, 0 gives −50, and
    // 1023 gives 204.6 − 50 = 154.6.
    void temperatureReadings_data() {
        QTest::addColumn<int>("raw");
        QTest::addColumn<float>("celsius");
        QTest::newRow("375") << 375 << 25.0f;
        QTest::newRow("0 is stored but starts nothing") << 0 << -50.0f;
        QTest::newRow("1023") << 1023 << 154.6f;
    }
    // Index 1 is checked because minuteRecording already stores 20 °C as sample 0. The temperature
    // time filter is set to "0" before processing.
    void temperatureReadings() {
        QFETCH(int, raw);
        QFETCH(float, celsius);
        ImageBuilder b = minuteRecording();
        b.temperatureRaw(raw).voltage(12.3).done();
        ProcessingSettings s = dutchSettings();
        s.filterText(FilterField::TemperatureTimeFilter) = "0";
        const auto p = process(b, s);
        QCOMPARE(p->samples.temperatureSampleCount, 2);
        QCOMPARE(p->samples.temperatureValues[1], celsius);
        QCOMPARE(p->eventCount, 0);
    }

    // A rejected voltage takes no time: the next accepted one gets its place.
    void rejectedVoltagesTakeNoTime() {
        // Raw counts 29 and 1001 are rejected. The two accepted samples get times 0 and 1, one
        // interval apart, with no gap left where the rejected ones were.
        ImageBuilder b = minuteRecording();
        b.voltage(12.0).voltageRaw(29).voltageRaw(1001).voltage(12.0).done();
        const auto p = process(b, dutchSettings());
        QCOMPARE(p->samples.voltageSampleCount, 2);
        QCOMPARE(voltageTimes(p), (std::vector<float>{0.0f, 1.0f}));
        // The statistics count 2 as well, so a rejected word enters neither the samples nor the
        // statistics.
        QCOMPARE(p->stats.voltage.count, 2);
    }

    // Recordings join end to end: the first sample after a restart repeats the last time.
    void twoRecordingsJoin() {
        // With unit 0 the ten samples at one second take times 0 to 9. The second recording's
        // first sample is expected at 9, not 10.
        ImageBuilder b;
        b.calibration(300).recording(2, 1).temperature(20).voltage(12.0, 10);
        b.recording(2, 1).voltage(12.0).done();
        const auto p = process(b, dutchSettings(0));
        std::vector<float> expected;
        for (int t = 0; t < 10; ++t)
            expected.push_back(float(t));
        expected.push_back(9.0f);
        QCOMPARE(voltageTimes(p), expected);
        QCOMPARE(p->samples.temperatureTimes[0], 0.0f);
    }

    // The timeline gives every sample's clock as the decoder's running clock had it: across
    // rejected samples, interval changes, a fast recording and a second recording.
    void timelineGivesEveryClock() {
        // Voltage indices 0–6 are taken at the code-18 rate (the rejected raw 29 takes no index),
        // 7–10 at one second, and 11–13 in the second recording at 600 s. That gives 14 samples
        // and 3 stretches.
        ImageBuilder b;
        b.calibration(300).recording(18, 1).temperature(20, 3).voltage(12.0, 5);
        b.voltageRaw(29).voltage(12.5, 2).voltageInterval(2).voltage(12.0, 4);
        b.temperatureInterval(3).temperature(21, 2);
        b.recording(9, 2).temperature(22, 2).voltage(13.0, 3).done();
        const auto p = process(b, dutchSettings(0)); // times in seconds, exact at this size
        const Samples& s = p->samples;
        QCOMPARE(s.voltageSampleCount, 14);
        // Runs the same checks over the voltage and the temperature timeline, each paired with its
        // stored float times and count.
        for (const auto& [timeline, times, count] :
             {std::tuple(&s.voltageTimeline, s.voltageTimes.get(), s.voltageSampleCount),
              std::tuple(&s.temperatureTimeline, s.temperatureTimes.get(),
                         s.temperatureSampleCount)}) {
            for (std::int32_t k = 0; k < count; ++k)
                QCOMPARE(float(timeline->seconds(k)), times[k]);
            // A cursor from any sample on walks the same clock.
            for (std::int32_t from = 0; from < count; ++from) {
                // A cursor started at each index must agree with the random-access seconds(k) for
                // every later index. Both loops are quadratic, which is fine at this size.
                SampleTimeline::Cursor cursor(*timeline, from);
                for (std::int32_t k = from; k < count; ++k)
                    QCOMPARE(cursor.seconds(k), timeline->seconds(k));
            }
        }
        // A cursor over an empty timeline gives NaN rather than a time.
        QVERIFY(std::isnan(SampleTimeline::Cursor(SampleTimeline{}, 0).seconds(0)));
        // The fast rate is 0.0625 s, so sixteen samples a second.
        QCOMPARE(s.voltageTimeline.interval(0), 0.0625);
        QCOMPARE(s.voltageTimeline.interval(7), 1.0);
        QCOMPARE(s.voltageTimeline.interval(13), 600.0);
        QCOMPARE(s.voltageTimeline.stretches().size(), std::size_t(3));
    }

    // After the fast voltage code 18, temperature code 1 gives 1.875 s, which is 30 × 0.0625.
    // After 1 s or 600 s it gives 30 s.
    void temperatureIntervalFollowsVoltageInterval_data() {
        QTest::addColumn<int>("voltageCode");
        QTest::addColumn<double>("seconds");
        QTest::newRow("after 16/sec") << 18 << 1.875;
        QTest::newRow("after 1 sec") << 2 << 30.0;
        QTest::newRow("after code 9 (600 s)") << 9 << 30.0;
    }
    void temperatureIntervalFollowsVoltageInterval() {
        QFETCH(int, voltageCode);
        QFETCH(double, seconds);
        ImageBuilder b;
        b.recordingStart(2).voltageInterval(voltageCode).temperatureInterval(1).done();
        const auto p = process(b, dutchSettings());
        // Reads the decoder state that processImage left in the fixture, not the result.
        QCOMPARE(p.state.temperatureInterval, seconds);
    }

    // With no voltage samples, done() runs the summary twice, and each run adds "Geen metingen".
    void doneRunsTheSummaryTwice() {
        ImageBuilder b = minuteRecording();
        b.temperature(21, 3).done();
        const auto p = process(b, dutchSettings());
        QCOMPARE(p->messages, QStringList({"Geen metingen", "Geen metingen"}));
        QCOMPARE(p->summaries, 2);
        QVERIFY(p->completed);
        // The report prints the untouched starting extremes: minimum 200 and maximum 0.
        QCOMPARE(p.line(1), QString("Gemiddelde spanning\t0 Volt"));
        QCOMPARE(p.line(2), QString("Max spanning\t0 Volt"));
        QCOMPARE(p.line(3), QString("Min spanning\t200 Volt"));
        // What the chart's voltage axis is made from: the maximum may be the smaller.
        QCOMPARE(p->stats.voltage.min, 200.0);
        QCOMPARE(p->stats.voltage.max, 0.0);
    }

    // A zero word is passed over before the first start word and ends decoding after it.
    void zeroWords() {
        // The leading zero word is skipped before the calibration. The zero word after the start
        // stops decoding, so only 3 of the 8 voltages are stored and the run is not completed.
        ImageBuilder b;
        b.word(0, 0).calibration(300).recording(2, 1).temperature(20).voltage(12.0, 3);
        b.word(0, 0).voltage(12.0, 5).done();
        const auto p = process(b, dutchSettings());
        QCOMPARE(p->samples.voltageSampleCount, 3);
        QVERIFY(!p->completed);
    }

    // Without a recording-start word, the calibration, interval and samples are all passed over:
    // nothing is stored, no message is raised and the run is not completed.
    void imageWithoutStartWord() {
        ImageBuilder b;
        b.calibration(300).voltageInterval(2).voltage(12.0, 4).temperature(20).done();
        const auto p = process(b, dutchSettings());
        QVERIFY(!p->completed);
        QCOMPARE(p->samples.voltageSampleCount, 0);
        QCOMPARE(p->samples.temperatureSampleCount, 0);
        QVERIFY(p->messages.isEmpty());
    }

    // 3000 begin points are offered, but the list keeps 2048 and counts the other 952 as dropped.
    // At one-second samples in unit 0, point k sits at k seconds, so the last kept one is at 2047.
    void beginPointsBeyondTheListAreDropped() {
        ImageBuilder b;
        b.calibration(300).recording(2, 1).temperature(20);
        for (int i = 0; i < 3000; ++i)
            b.voltage(12.0).beginPoint();
        b.done();
        const auto p = process(b, dutchSettings(0));
        QCOMPARE(p->samples.beginPointCount, 2048);
        QCOMPARE(p->samples.droppedBeginPoints, std::int64_t(952));
        QCOMPARE(p->samples.beginPointSeconds[0], 0.0);
        QCOMPARE(p->samples.beginPointSeconds[2047], 2047.0);
    }

    // The fast time conversion gives the float the extended division gives.
    void timeConversionMatchesExtendedDivision_data() {
        QTest::addColumn<int>("divisor");
        for (int d : {1, 60, 3600, 86400, 604800})
            QTest::newRow(qPrintable(QString::number(d))) << d;
    }
    // The expected value divides in long double and then rounds to float. timeInUnit gets the
    // divisor together with its reciprocal.
    void timeConversionMatchesExtendedDivision() {
        QFETCH(int, divisor);
        std::uint64_t state = 0x243F6A8885A308D3ull;
        // Pseudo-random generator with a fixed seed, so every run checks the same 300,000 values.
        // Each value is the top 53 bits of the state.
        const auto next = [&state] {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            return state >> 11;
        };
        for (int i = 0; i < 300'000; ++i) {
            // Clock values as the logger makes them (sums of sixteenths) and arbitrary ones.
            const double z = (i % 2) ? double(next() % (1ull << 34)) * 0.0625
                                     : double(next()) / double(1ull << 20) - 1e6;
            const float expected = float(static_cast<long double>(z) / divisor);
            QCOMPARE(timeInUnit(z, divisor, 1.0 / divisor), expected);
        }
    }

    // Sample 120 of a one-minute recording is at 120 in unit 1 and at 2.0 in unit 2.
    void timeUnitScalesTimesOnly_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<float>("time");
        QTest::newRow("minuten") << 1 << 120.0f;
        QTest::newRow("uren") << 2 << 2.0f;
    }
    void timeUnitScalesTimesOnly() {
        QFETCH(int, unit);
        QFETCH(float, time);
        ImageBuilder b = minuteRecording();
        b.voltage(12.3, 121).done();
        const auto p = process(b, dutchSettings(unit));
        QCOMPARE(p->samples.voltageTimes[120], time);
        // The value is checked too, so the unit changes times only and leaves voltages as they
        // are.
        QCOMPARE(p->samples.voltageValues[120], 12.3f);
    }
};

QTEST_GUILESS_MAIN(TestDecoder)
#include "tst_decoder.moc"
