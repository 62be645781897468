#include <QTest>

#include "chart/paperchart.h"
#include "processingfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

using Points = std::vector<std::pair<double, double>>;

} // namespace

// The chart of a report on paper: the whole recording of a finished run with the run's own
// limits, the axes from its ranges with their margins.
class PaperChartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(dutch()); }
    void wholeRecordingWithTheRunsLimits_data();
    void wholeRecordingWithTheRunsLimits();
    void runWithoutRecordingDrawsNothing();
};

void PaperChartTest::wholeRecordingWithTheRunsLimits_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("minute"); // in the unit
    QTest::addColumn<bool>("pyramidsGiven");
    QTest::newRow("minutes") << 1 << "minuten" << 1.0 << false;
    QTest::newRow("hours, the run's pyramids at hand") << 2 << "uren" << 1 / 60.0 << true;
}

void PaperChartTest::wholeRecordingWithTheRunsLimits() {
    QFETCH(int, unit);
    QFETCH(QString, title);
    QFETCH(double, minute);
    QFETCH(bool, pyramidsGiven);
    const ProcessedImage run = process(tenMinutes(), dutchSettings(unit));
    const RecordingFrame frame = recordingFrame(*run);
    QCOMPARE(frame.unit, unit);
    QCOMPARE(frame.lastVoltageTime, 9 * minute);

    const std::unique_ptr<ChartView> chart =
        pyramidsGiven ? fullViewChart(*run, buildPyramids(runFill(*run))) : fullViewChart(*run);
    QCOMPARE(chart->axisTitle(ChartView::Axis::Bottom), title);
    QCOMPARE(chart->envelope(ChartView::Voltage).size(), std::size_t(10));
    QCOMPARE(chart->envelope(ChartView::Temperature).size(), std::size_t(4));
    // 11 to 13 V and -1 to 36 °C, each with the margin of 2.
    const QList<double> ranges{chart->bottomAxis().minimum(), chart->bottomAxis().maximum(),
                               chart->leftAxis().minimum(),   chart->leftAxis().maximum(),
                               chart->rightAxis().minimum(),  chart->rightAxis().maximum()};
    QCOMPARE(ranges, (QList<double>{0, 9 * minute, 9, 15, -3, 38}));
    // The lines span their series, whose times are stored as floats.
    const double voltageEnd = float(9 * minute), temperatureEnd = float(3 * minute);
    QCOMPARE(chart->thresholdLine(ChartView::OverVoltageLimit),
             (Points{{0, 12.6}, {voltageEnd, 12.6}}));
    QCOMPARE(chart->thresholdLine(ChartView::UnderVoltageLimit),
             (Points{{0, 12}, {voltageEnd, 12}}));
    QCOMPARE(chart->thresholdLine(ChartView::OverTemperatureLimit),
             (Points{{0, 35}, {temperatureEnd, 35}}));
    QCOMPARE(chart->thresholdLine(ChartView::UnderTemperatureLimit),
             (Points{{0, 0}, {temperatureEnd, 0}}));
    QVERIFY(!chart->markersActive());
}

// An erased image: the unit's title and nothing else, as the window shows such a run.
void PaperChartTest::runWithoutRecordingDrawsNothing() {
    const ProcessedImage run = process(ImageBuilder(), dutchSettings(3));
    QVERIFY(!hasRecording(*run));
    const std::unique_ptr<ChartView> chart = fullViewChart(*run);
    QCOMPARE(chart->axisTitle(ChartView::Axis::Bottom), QString("dagen"));
    QVERIFY(chart->envelope(ChartView::Voltage).empty());
    QVERIFY(chart->envelope(ChartView::Temperature).empty());
    for (int s = ChartView::OverVoltageLimit; s < ChartView::SeriesCount; ++s)
        QVERIFY(chart->thresholdLine(ChartView::Series(s)).empty());
}

QTEST_MAIN(PaperChartTest)
#include "tst_paperchart.moc"
