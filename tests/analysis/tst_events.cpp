/*
 * Checks how processing turns synthetic recordings into events and report lines. Each test builds
 * samples with ImageBuilder, starting from the minuteRecording prologue, runs process with Dutch
 * settings (often with the time filters zeroed) and compares the results. It checks the event
 * count, the eventList slots (numbered from 1) and the report texts. Each _data slot feeds QTest
 * rows into the test of the same name, which reads them with QFETCH. blockLines skips the first
 * kReservedReportLines texts, so text searches only see the lines written per event.
 */
#include <QTest>

#include "analysis/numbers.h"
#include "processingfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {
// Voltages as tenths of a volt, one per minute, after the standard prologue.
ImageBuilder voltages(std::initializer_list<double> values, bool done = true) {
    ImageBuilder b = minuteRecording();
    for (double v : values)
        b.voltage(v);
    // With done false the builder is returned without done(), so a caller can still append samples
    // before closing it.
    if (done)
        b.done();
    return b;
}
// Both time filters at "0" let events of any length through; numberingSkipsShortEvents shows that
// the default settings drop a two-sample event.
ProcessingSettings zeroFilters() {
    ProcessingSettings s = dutchSettings();
    s.filterText(FilterField::VoltageTimeFilter) = "0";
    s.filterText(FilterField::TemperatureTimeFilter) = "0";
    return s;
}
// Drops the reserved summary lines at the head of the texts, leaving only the lines written per
// event.
QStringList blockLines(const ProcessedImage& p) {
    return p.texts().mid(kReservedReportLines);
}
} // namespace

class TestEvents : public QObject {
    Q_OBJECT
private slots:
    // 12.6 V limit, 5 minutes, one sample a minute.
    void voltageTimeFilter_data() {
        QTest::addColumn<int>("outside");
        QTest::addColumn<int>("reported");
        // Seven samples at 12.8 V from minute 0, closed by the 12.5 V sample at minute 7, last 420
        // s, which is over the 300 s filter.
        QTest::newRow("7 samples: 420 s") << 7 << 1;
        // Five samples give exactly 300 s; a duration equal to the filter is still reported.
        QTest::newRow("5 samples: 300 s, equal counts") << 5 << 1;
        // 240 s falls short of the filter, so nothing is reported and slot 1 stays empty.
        QTest::newRow("4 samples: 240 s") << 4 << 0;
    }
    void voltageTimeFilter() {
        QFETCH(int, outside);
        QFETCH(int, reported);
        ImageBuilder b = minuteRecording();
        // outside samples above the limit, then one below it that closes the event at minute
        // outside.
        b.voltage(12.8, outside).voltage(12.5).done();
        const auto p = process(b, dutchSettings());
        QCOMPARE(p->eventCount, reported);
        // The end is the minute of the closing sample, so it equals the number of samples outside
        // the limit; an unreported event leaves 0.
        QCOMPARE(p->eventList.end[1], reported ? (long double)outside : 0.0L);
        QCOMPARE(p->eventList.isEmpty(1), reported == 0);
        QCOMPARE(p.line(17), QString("Aantal calamiteiten \t%1").arg(reported));
        // A report without events has 19 lines, and each reported event adds 7.
        QCOMPARE(p->report.lines().size(), std::size_t(19 + 7 * reported)); // no cross lines
    }

    // Equal to the limit neither counts nor ends; a value that only looks equal is compared
    // as it is (12.6 as a float lies above 12.6).
    void samplesAtTheLimit_data() {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<double>("middle");
        QTest::addColumn<QString>("duration");
        // With limit 12,5 the middle sample equals it and adds no time: the event runs from minute
        // 0 to the 12.4 sample at minute 6, less that one minute, which gives 5 minutes.
        QTest::newRow("exactly 12,5") << "12,5" << 12.5 << "0 dagen 0 uren 5 minuten 0 seconden ";
        // 12.6 converted to float is slightly larger than 12.6, so the middle sample lies above
        // the 12,6 limit and all 6 minutes count.
        QTest::newRow("12,6 vs float 12.6")
            << "12,6" << 12.6 << "0 dagen 0 uren 6 minuten 0 seconden ";
    }
    void samplesAtTheLimit() {
        QFETCH(QString, limit);
        QFETCH(double, middle);
        QFETCH(QString, duration);
        ImageBuilder b = voltages({12.8, 12.8, 12.8, middle, 12.8, 12.8, 12.4});
        ProcessingSettings s = dutchSettings();
        s.filterText(FilterField::OverVoltage) = limit;
        const auto p = process(b, s);
        // In both rows the middle sample does not end the event, so there is only one.
        QCOMPARE(p->eventCount, 1);
        QCOMPARE(p.line(23), "Duur van de overspanning\t" + duration);
    }

    void lowestVoltageIgnoresValuesBelow3Point3_data() {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("lowest");
        // 3.1 enters the average, (11.0 + 3.1 + 11.5) / 3 = 8.53, but the lowest is 11.
        QTest::newRow("3.1 counts but is not lowest") << QList<double>{11.0, 3.1, 11.5} << "8,53"
                                                      << "11";
        // No sample qualifies for the lowest, which then shows 200; the average (3.1 + 3.2) / 2 =
        // 3.15 still uses both.
        QTest::newRow("all below 3.3") << QList<double>{3.1, 3.2} << "3,15"
                                       << "200";
        // As a float 3.3 lies just under 3.3, so it is left out of the lowest; the average is (3.3
        // + 11.0) / 2 = 7.15.
        QTest::newRow("3.3 as a float is below 3.3") << QList<double>{3.3, 11.0} << "7,15"
                                                     << "11";
    }
    void lowestVoltageIgnoresValuesBelow3Point3() {
        QFETCH(QList<double>, samples);
        QFETCH(QString, average);
        QFETCH(QString, lowest);
        ImageBuilder b = minuteRecording();
        for (double v : samples)
            b.voltage(v);
        // The 12.5 sample ends the under-voltage event that the first sample started.
        b.voltage(12.5).done();
        const auto p = process(b, zeroFilters());
        QCOMPARE(p->eventCount, 1);
        QCOMPARE(p.line(24), "Gemiddelde onderspanning\t" + average + " Volt");
        QCOMPARE(p.line(25), "Laagste spanning\t" + lowest + " Volt");
    }

    // 150 degrees is outside the range gate: no start, no end, but in the statistics.
    void temperatureOutsideTheGate() {
        ImageBuilder b = minuteRecording();
        // Under-temperature begins at the first -5; the 150 samples neither end it nor start an
        // over-temperature event, so the 20 is what closes the single event.
        b.voltage(12.3).temperature(-5).temperature(150).temperature(-5).temperature(150);
        b.temperature(20).done();
        const auto p = process(b, zeroFilters());
        QCOMPARE(p->eventCount, 1);
        QCOMPARE(p.line(21), QString("Hoeveelste ondertemperatuur\t1"));
        QCOMPARE(p.line(23),
                 QString("Duur van ondertemperatuur\t0 dagen 0 uren 2 minuten 0 seconden "));
        // The report's maximum still includes the gated 150.
        QCOMPARE(p.line(6), QString("Max temperatuur\t150 \u00B0C"));
        QCOMPARE(p->stats.temperature.max, 150.0); // the chart's axis reaches it
    }

    // Under-voltage limit above the over-voltage limit: both kinds count and close together.
    void crossedLimits() {
        // Each 12.0 lies above the over-voltage limit 11 and below the under-voltage limit 13, so
        // both kinds are open at once; 14.0 is over the limit but not under.
        ImageBuilder b = voltages({12.0, 12.0, 14.0});
        ProcessingSettings s = zeroFilters();
        s.filterText(FilterField::OverVoltage) = "11";
        s.filterText(FilterField::UnderVoltage) = "13";
        const auto p = process(b, s);
        QCOMPARE(p->eventCount, 3);
        const QStringList lines = blockLines(p);
        // Ordinals are kept per kind: the expected order is the first over-voltage, the first
        // under-voltage, then a second over-voltage.
        QCOMPARE(lines.filter("Hoeveelste").join('|'),
                 QString("Hoeveelste overspanning\t1|Hoeveelste onderspanning\t1|"
                         "Hoeveelste overspanning\t2"));
        QCOMPARE(lines.filter("Duur").first(),
                 QString("Duur van de overspanning\t0 dagen 0 uren 2 minuten 0 seconden "));
    }

    void eventOpenAtTheEndIsClosedLast() {
        ImageBuilder b = minuteRecording();
        // Six under-voltage samples (minutes 0 to 5) are closed by 12.3 at minute 6; they are
        // followed by six over-voltage samples from minute 7 that are still open when the
        // recording ends.
        b.voltage(11.0, 6).voltage(12.3).voltage(12.8, 6).done();
        const auto p = process(b, dutchSettings());
        QCOMPARE(p->eventCount, 2);
        QCOMPARE(blockLines(p).filter("Hoeveelste").last(), QString("Hoeveelste overspanning\t1"));
        // The open event is closed at minute 13, one minute after its last sample, and takes the
        // second slot.
        QCOMPARE(p->eventList.start[2], 7.0L);
        QCOMPARE(p->eventList.end[2], 13.0L);
        QCOMPARE(p.line(17), QString("Aantal calamiteiten \t2"));
    }

    // A too-short event leaves no trace; numbers and ordinals count reported events only.
    void numberingSkipsShortEvents() {
        ImageBuilder b = minuteRecording();
        // Five over-voltage runs, each closed by 12.3; the run of 2 lasts 120 s, under the
        // 5-minute filter.
        for (int len : {6, 6, 6, 2, 6})
            b.voltage(12.8, len).voltage(12.3);
        b.done();
        const auto p = process(b, dutchSettings());
        QCOMPARE(p->eventCount, 4);
        // The fifth run is numbered 4, since the dropped run took no number.
        QCOMPARE(blockLines(p).filter("Hoeveelste").last(), QString("Hoeveelste overspanning\t4"));
        QVERIFY(!p->eventList.isEmpty(4));
        // Four reported events fill slots 1 to 4 only.
        QVERIFY(p->eventList.isEmpty(5));
    }

    void eventListInTheRunUnit() {
        ImageBuilder b = minuteRecording();
        // 60 normal samples put the over-voltage run at minutes 60 to 66, closed by the sample at
        // minute 67.
        b.voltage(12.3, 60).voltage(12.8, 7).voltage(12.3).done();
        // With the argument 1 the event list is kept in minutes, as the expected start 60 and end
        // 67 show.
        const auto p = process(b, dutchSettings(1));
        QCOMPARE(p->eventList.start[1], 60.0L);
        QCOMPARE(p->eventList.end[1], 67.0L);
        QCOMPARE(EventKind(p->eventList.kind[1]), EventKind::OverVoltage);
    }

    // 1,1 hours is exactly 66 minutes in extended precision.
    void filterThresholdIsExact() {
        ImageBuilder b = minuteRecording();
        // 66 samples at 12.8 V are closed at minute 66, exactly the 1,1-hour filter; an equal
        // duration is reported, so a threshold computed slightly above 66 minutes would drop the
        // event.
        b.voltage(12.8, 66).voltage(12.3).done();
        ProcessingSettings s = dutchSettings();
        s.filterText(FilterField::VoltageTimeFilter) = "1,1";
        s.voltageTimeFilterUnit = 1;
        QCOMPARE(process(b, s)->eventCount, 1);
    }

    // An over-temperature event too short to report still clears the voltages gathered in it.
    void shortTemperatureEventClearsGatheredVoltages() {
        ImageBuilder b = minuteRecording();
        // The first over-temperature stretch holds one voltage, 12.2, and is too short to report.
        b.temperature(40).voltage(12.2).temperature(20); // too short
        b.temperature(40).voltageRaw(123).temperature(40, 5).voltageRaw(125);
        const float low = b.decodedVoltage(123); // at 40 degrees, as decoded
        const float high = b.decodedVoltage(125);
        b.temperature(20).done();
        const auto p = process(b, dutchSettings());
        QCOMPARE(p->eventCount, 1);
        // Only the two raw voltages of the reported event enter the average and the lowest;
        // keeping 12.2 would change both.
        QCOMPARE(p.line(26), "Gemiddelde spanning\t" +
                                 formatMeasured((double(low) + high) / 2, dutch()) + " Volt");
        QCOMPARE(p.line(28), "Laagste spanning\t" + formatMeasured(low, dutch()) + " Volt");
    }

    // Over-temperature limit below zero; frost gathered during a voltage event.
    void negativeTemperatures() {
        ImageBuilder b;
        // Temperatures -8 and -5 lie above the -10 over-temperature limit, so they form an
        // over-temperature event whose highest value is -5.
        b.calibration(300).recording(7, 2).temperature(-12).temperature(-8).temperature(-5);
        // The over-voltage event that begins here gathers the temperatures 2 and -1, which average
        // 0.5.
        b.temperature(-12).voltage(12.8).temperature(2).temperature(-1);
        b.voltage(12.8, 5).voltage(12.3).done();
        ProcessingSettings s = zeroFilters();
        s.filterText(FilterField::OverTemperature) = "-10";
        s.filterText(FilterField::UnderTemperature) = "-20";
        const auto p = process(b, s);
        const QStringList lines = blockLines(p);
        QVERIFY(lines.contains("Hoogste temperatuur\t-5 \u00B0C"));
        QVERIFY(lines.contains("Gemiddelde temperatuur\t0,5 \u00B0C"));
    }

    void moreEventsThanTheListHolds() {
        ImageBuilder b = minuteRecording();
        // Each event is one 12.8 sample closed by a 12.3 sample, so event k starts at minute 2(k -
        // 1).
        for (int i = 0; i < 10'001; ++i)
            b.voltage(12.8).voltage(12.3);
        b.done();
        const auto p = process(b, zeroFilters());
        // The count and the report numbering go past the list's capacity.
        QCOMPARE(p->eventCount, 10'001);
        QCOMPARE(p.line(17), QString("Aantal calamiteiten \t10001"));
        QCOMPARE(p.texts().filter("Calamiteit nummer\t").last(),
                 QString("Calamiteit nummer\t10001"));
        QVERIFY(!p->eventList.isEmpty(9'999));
        // Slot 9,999 starts at 2 × 9,998 = 19,996 minutes.
        QCOMPARE(p->eventList.start[9'999], 2.0L * 9'998);
    }
};

QTEST_GUILESS_MAIN(TestEvents)
#include "tst_events.moc"
