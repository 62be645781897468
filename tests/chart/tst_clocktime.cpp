// "Kloktijd": the time axis, the measuring lines and "Meetlijnen" on the clock of "Datum
// aansluiting", and as before with it off.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include "chart/clockticker.h"
#include "chart/measuringstatistics.h"
#include "chart/navigationbox.h"
#include "chartfixture.h"

using namespace veltrano;

namespace {

const QTimeZone kAmsterdam("Europe/Amsterdam");

// A chart in minutes from `start`, a sample a minute for `minutes` minutes, shown over `from`
// to `to` minutes with "Kloktijd" on.
struct ClockChart {
    ::Samples samples;
    ChartView chart;

    ClockChart(const QDateTime& start, int minutes, double from, double to) {
        for (int m = 0; m <= minutes; ++m)
            samples.voltage(float(m), 12.5f);
        showRecording(chart, {1, 12, 13, 0, 0, double(minutes), start}, samples.fill());
        showChart(chart);
        chart.clockTimeCheckBox()->setChecked(true);
        chart.bottomAxis().setMinMax(from, to);
        chart.redraw();
    }
    QVector<double> ticks() const { return chart.plot()->xAxis->tickVector(); }
    QVector<QString> labels() const { return chart.plot()->xAxis->tickVectorLabels(); }
};

} // namespace

class ClockTimeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

    // Ticks at round steps of the clock that fit the view, labelled with time and date.
    void ticksAtRoundClockSteps_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QStringList>("labels");
        // From Monday 18-07-2016 16:30:30, in minutes.
        QTest::newRow("ten hours: every two hours")
            << 0.0 << 600.0
            << QStringList{"18:00\n18-07-2016", "20:00\n18-07-2016", "22:00\n18-07-2016",
                           "00:00\n19-07-2016", "02:00\n19-07-2016"};
        QTest::newRow("a quarter of an hour: every five minutes")
            << 10.0 << 25.0
            << QStringList{"16:45\n18-07-2016", "16:50\n18-07-2016", "16:55\n18-07-2016"};
        QTest::newRow("a month: Mondays")
            << 0.0 << 30.0 * 1440
            << QStringList{"25-07-2016", "01-08-2016", "08-08-2016", "15-08-2016"};
    }
    void ticksAtRoundClockSteps() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QStringList, labels);
        ClockChart c(QDateTime(QDate(2016, 7, 18), QTime(16, 30, 30), kAmsterdam), 50000, from, to);
        const QVector<QString> shown = c.labels();
        QCOMPARE(QStringList(shown.begin(), shown.end()), labels);
    }

    // Days stay midnights across the change to summer time, when one is 23 hours long.
    void daysAcrossSummerTime() {
        const QDateTime start(QDate(2016, 3, 20), QTime(12, 0), kAmsterdam);
        // 25-03 12:00 to 29-03 12:00: a tick a day, 27-03 the short one.
        ClockChart c(start, 20 * 1440, 5 * 1440, 9 * 1440);
        QCOMPARE(c.ticks().size(), qsizetype(4));
        for (double tick : c.ticks())
            QVERIFY2(clockText(start, tick, 60).endsWith("00:00:00"),
                     qPrintable(clockText(start, tick, 60)));
    }

    // The measuring lines and "Meetlijnen" write their moments on the clock; off again, the
    // unit's numbers come back.
    void linesFollowTheClock() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* chart = new ChartView(&window);
        auto* statistics = new MeasuringStatistics(chart, &window);
        layout->addWidget(chart);
        layout->addWidget(statistics);
        ::Samples s;
        for (int m = 0; m <= 120; ++m)
            s.voltage(float(m), 12.5f);
        const QDateTime start(QDate(2016, 7, 18), QTime(16, 30, 30), kAmsterdam);
        showRecording(*chart, {1, 12, 13, 0, 0, 120, start}, s.fill());
        window.resize(900, 600);
        window.show();
        QApplication::processEvents();
        chart->redraw();
        chart->markersCheckBox()->setChecked(true);
        chart->setMeasuringLine(1, 90);
        chart->setMeasuringLine(2, 30);

        chart->clockTimeCheckBox()->setChecked(true);
        QCOMPARE(chart->lineLabel(1), QString("18-07-2016 18:00:30"));
        QVERIFY2(statistics->text().startsWith("18-07-2016 17:00:30 – 18-07-2016 18:00:30"),
                 qPrintable(statistics->text()));
        chart->clockTimeCheckBox()->setChecked(false);
        QCOMPARE(chart->lineLabel(1), QString("90"));
        QVERIFY2(statistics->text().startsWith("60 minuten"), qPrintable(statistics->text()));
    }

    // "Vanaf" and "Tot" take the clock's date and time, and what they hold is written the
    // other way when "Kloktijd" is switched.
    void rangeOnTheClock() {
        const QDateTime start(QDate(2016, 7, 18), QTime(16, 30, 30), kAmsterdam);
        ClockChart c(start, 600, 0, 600);
        QStringList messages;
        NavigationBox nav(&c.chart, [&](const QString& m) { messages << m; });
        c.chart.clockTimeCheckBox()->setChecked(false);
        nav.fromEdit()->setText("90");
        nav.toEdit()->setText("150,5");
        c.chart.clockTimeCheckBox()->setChecked(true);
        QCOMPARE(nav.fromEdit()->text(), QString("18-07-2016 18:00:30"));
        QCOMPARE(nav.toEdit()->text(), QString("18-07-2016 19:01:00"));
        nav.fromEdit()->setText("18-07-2016 17:30:30");
        nav.toEdit()->setText("18-07-2016 18:30");
        nav.goToRange();
        QCOMPARE(messages, QStringList());
        QCOMPARE(c.chart.bottomAxis().minimum(), 60.0);
        QCOMPARE(c.chart.bottomAxis().maximum(), 119.5);
        nav.toEdit()->setText("morgen");
        nav.goToRange();
        QCOMPARE(messages, QStringList{"Vul een datum en tijd in: dd-MM-jjjj uu:mm:ss"});
        c.chart.clockTimeCheckBox()->setChecked(false);
        QCOMPARE(nav.fromEdit()->text(), QString("60"));
        QCOMPARE(nav.toEdit()->text(), QString("morgen"));
    }
};

QTEST_MAIN(ClockTimeTest)
#include "tst_clocktime.moc"
