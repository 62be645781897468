/*
 * Checks the "Meetlijnen" label under the chart: its text for the span between the two measuring
 * lines, when it is visible, and how it follows a drag and a change of unit. Each test builds a
 * Fixture, which processes a ten-minute run, lays the chart and the label out in a shown window
 * and only then gives the label the run's range index. The tests then check the markers box, place
 * the lines with setMeasuringLine and read text().
 */
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "analysis/rangestatistics.h"
#include "chart/measuringstatistics.h"
#include "chart/paperchart.h"
#include "chartfixture.h"
#include "processingfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The chart with the run and the label under it, as the window places them.
struct Fixture {
    ProcessedImage run = process(tenMinutes(), dutchSettings(1));
    QWidget window;
    ChartView* chart = new ChartView(&window);
    // Given the chart it reports on; both are children of window, which deletes them with it.
    MeasuringStatistics* statistics = new MeasuringStatistics(chart, &window);

    Fixture() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(chart);
        layout->addWidget(statistics);
        window.resize(900, 600);
        window.show();
        showRecording(*chart, recordingFrame(*run), runFill(*run));
        chart->redraw();
        QApplication::processEvents();
        // The index is set last, once the chart shows the run; a test row can take it away again
        // with clearIndex() to see the text without it.
        statistics->setIndex(buildRangeStatistics(*run));
    }
};

// Two samples above 12.6 V and one below 12 V, a minute each; one above 35 °C, one below 0 °C.
const QString kBetweenOneAndFour = QStringLiteral(
    "3 minuten  Spanning: 4 metingen, min 11,00, max 13,00, gem. 12,25 V, boven 0,03 u, "
    "onder 0,02 u\n"
    "3 m 0 s  Temperatuur: 3 metingen, min -1,00, max 36,00, gem. 18,33 °C, boven 0,02 u, "
    "onder 0,02 u");

} // namespace

class MeasuringStatisticsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(dutch()); }
    void textBetweenTheLines_data();
    void textBetweenTheLines();
    void shownWithTheMarkersAndFollowsADrag();
    void followsTheUnit();
};

void MeasuringStatisticsTest::textBetweenTheLines_data() {
    QTest::addColumn<double>("line1");
    QTest::addColumn<double>("line2");
    QTest::addColumn<bool>("index");
    QTest::addColumn<QString>("text");
    // Lines at minutes 4 and 1 take in the samples at 1, 2, 3 and 4, so a span of three minutes
    // holds four voltage measurements.
    QTest::newRow("lines on samples") << 4.0 << 1.0 << true << kBetweenOneAndFour;
    // Swapped lines give the same text: the span runs from the smaller line to the larger one.
    QTest::newRow("lines swapped") << 1.0 << 4.0 << true << kBetweenOneAndFour;
    // No minute sample falls between 4.25 and 4.75, so only the half-minute span, 0,5 minuten and
    // 30 s, is written.
    QTest::newRow("no sample between the lines")
        << 4.25 << 4.75 << true
        << "0,5 minuten  Spanning: geen metingen\n30 s  Temperatuur: geen metingen";
    // Without an index only the two durations remain, one per line.
    QTest::newRow("before a run's index") << 4.0 << 1.0 << false << "3 minuten\n3 m 0 s";
}

void MeasuringStatisticsTest::textBetweenTheLines() {
    QFETCH(double, line1);
    QFETCH(double, line2);
    QFETCH(bool, index);
    QFETCH(QString, text);
    Fixture f;
    if (!index)
        f.statistics->clearIndex();
    f.chart->markersCheckBox()->setChecked(true);
    f.chart->setMeasuringLine(1, line1);
    f.chart->setMeasuringLine(2, line2);
    QCOMPARE(f.statistics->text(), text);
    QCOMPARE(f.statistics->accessibleName(), QStringLiteral("Meetlijnen"));
}

void MeasuringStatisticsTest::shownWithTheMarkersAndFollowsADrag() {
    Fixture f;
    QVERIFY(!f.statistics->isVisible());
    f.chart->markersCheckBox()->setChecked(true);
    QVERIFY(f.statistics->isVisible());
    // Placed a tenth of the view from either end: minutes 0.9 and 8.1.
    QVERIFY(f.statistics->text().startsWith(QStringLiteral("7,2 minuten")));
    // The span 0.9 to 8.1 takes in the samples at minutes 1 to 8: eight measurements.
    QVERIFY(f.statistics->text().contains(QStringLiteral("Spanning: 8 metingen")));
    f.chart->redraw();
    QApplication::processEvents();

    // Line 2 (at minute 0.9) dragged to the right: the text follows before the release.
    QCustomPlot* plot = f.chart->plot();
    const QPoint from = pixelOf(*f.chart, f.chart->measuringLine(2), 12);
    const QPoint to = pixelOf(*f.chart, 5.5, 12);
    sendMouse(plot, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(plot, QEvent::MouseMove, to, Qt::LeftButton);
    const QString during = f.statistics->text();
    QVERIFY2(during.contains(QStringLiteral("Spanning: 3 metingen")), qPrintable(during));
    sendMouse(plot, QEvent::MouseButtonRelease, to, Qt::NoButton);
    // The release leaves the text as the last move set it.
    QCOMPARE(f.statistics->text(), during);

    f.chart->markersCheckBox()->setChecked(false);
    QVERIFY(!f.statistics->isVisible());
}

// The time is read in the chart's unit, as its readout does.
void MeasuringStatisticsTest::followsTheUnit() {
    Fixture f;
    f.chart->markersCheckBox()->setChecked(true);
    f.chart->setMeasuringLine(1, 4);
    f.chart->setMeasuringLine(2, 1);
    QSignalSpy moved(f.chart, &ChartView::measuringLinesMoved);
    // The lines stay at 1 and 4 but are now read as hours; the change is reported once through
    // measuringLinesMoved.
    f.chart->setUnit(2);
    QCOMPARE(moved.count(), 1);
    QVERIFY(f.statistics->text().startsWith(QStringLiteral("3 uren  ")));
    QVERIFY(f.statistics->text().contains(QStringLiteral("\n3 u 0 m 0 s  ")));
}

QTEST_MAIN(MeasuringStatisticsTest)
#include "tst_measuringstatistics.moc"
