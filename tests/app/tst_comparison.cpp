// A second recording over the first, through the real window: from a file and from the
// archive, its figures beside the recording's, aligned from the start or on the clock, kept
// up to date by a new run and closed again.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/archivetablemodel.h"
#include "app/archivewindow.h"
#include "app/comparisontab.h"
#include "app/programwindows.h"
#include "app/windowtexts.h"
#include "chart/measuringstatistics.h"
#include "imagebuilder.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

struct ComparisonRig {
    QTemporaryDir dir;
    ScriptedSeams seams;
    ProgramWindows windows{&seams, nullptr, {}, dir.filePath("archief.sqlite")};
    MainWindow& form = *windows.mainWindow();
    ComparisonTab& tab = *control<ComparisonTab>(form, "comparisonTab");

    // An image of `count` voltages of `volts`, saved under `name`.
    QString save(double volts, int count, const QString& name) {
        ImageBuilder b;
        b.recording(2, 1).temperature(20).voltage(volts, count).endOfRecording();
        const QString path = dir.filePath(name);
        if (auto error = b.save(path))
            qFatal("%s", qPrintable(*error));
        return path;
    }
    void openAndProcess(const QString& path) {
        seams.openAnswers << path;
        QTest::mouseClick(button(form, "openImageButton"), Qt::LeftButton);
        process();
    }
    void process() {
        QTest::mouseClick(button(form, "processButton"), Qt::LeftButton);
        QTRY_VERIFY(!form.isProcessing() && form.state().chartShowsImage);
    }
    void compareWithFile(const QString& path) {
        seams.openAnswers << path;
        QTest::mouseClick(button(tab, "compareButton"), Qt::LeftButton);
    }
    // A row of "Vergelijking" by its quantity: A, B and the difference.
    QStringList row(const QString& quantity) const {
        const QStandardItemModel& m = *tab.model();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.item(r, 0)->text() == quantity)
                return {m.item(r, 1)->text(), m.item(r, 2)->text(), m.item(r, 3)->text()};
        return {};
    }
    QDateTimeEdit* picker(const char* name) const { return control<QDateTimeEdit>(form, name); }
};

} // namespace

class TestComparison : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

    // A file over the recording shown: drawn with its own legend entries, the full view
    // holding both, its figures beside the recording's and between the measuring lines; closed
    // again, the chart is the recording's alone.
    void fileOverTheRecording() {
        ComparisonRig rig;
        const QString a = rig.save(12.4, 600, "a.img"), b = rig.save(11.0, 1800, "b.img");
        rig.openAndProcess(a);
        ChartView* chart = rig.form.chart();
        const FullView own = chart->fullView();
        rig.compareWithFile(b);
        QTRY_VERIFY(chart->comparing());
        double lo = 0, hi = 0;
        QVERIFY(chart->comparisonEnvelope(0).valueExtent(lo, hi));
        QCOMPARE(qRound(lo * 10), 110);
        QCOMPARE(chart->comparisonCheckBox(0)->text(), QString("Spanning (vergelijking)"));
        QCOMPARE(chart->comparisonCheckBox(1)->text(), QString("Temperatuur (vergelijking)"));
        QVERIFY(chart->comparisonCheckBox(0)->isVisibleTo(&rig.form));
        // Three times as long: the full view reaches its end, and its lower voltage.
        QVERIFY(chart->fullView().timeMax > 2.5 * own.timeMax);
        QVERIFY(chart->fullView().voltageMin < own.voltageMin);

        // Every figure as the batch tool's comparison of the two files gives it.
        SummaryWorkspace workspace;
        const ProcessingSettings settings = rig.form.readSettings();
        const SummaryLine lineA = summaryLineOfImage(a, settings, workspace);
        const SummaryLine lineB = summaryLineOfImage(b, settings, workspace);
        for (const ComparisonRow& expected :
             comparisonRows("a.img", lineA, "b.img", lineB, QLocale()))
            if (expected[0] != "bestand")
                QCOMPARE(rig.row(expected[0]),
                         (QStringList{expected[1], expected[2], expected[3]}));
        QCOMPARE(rig.row("spanningsmetingen"), (QStringList{"600", "1800", "1200"}));
        QCOMPARE(rig.tab.dayChart()->graph(1)->dataCount(), 1);

        chart->markersCheckBox()->setChecked(true);
        chart->setMeasuringLine(1, 0);
        chart->setMeasuringLine(2, own.timeMax);
        const QString lines = control<MeasuringStatistics>(rig.form, "measuringStatistics")->text();
        // The same stretch of time holds as many samples of each: both sample alike.
        QVERIFY2(lines.contains("Spanning: 599 metingen") &&
                     lines.contains("Spanning (vergelijking): 599 metingen"),
                 qPrintable(lines));

        QTest::mouseClick(button(rig.tab, "closeComparisonButton"), Qt::LeftButton);
        QVERIFY(!chart->comparing());
        QCOMPARE(chart->fullView().timeMax, own.timeMax);
        QCOMPARE(chart->fullView().voltageMin, own.voltageMin);
        QVERIFY(!chart->comparisonCheckBox(0)->isVisibleTo(&rig.form));
        QCOMPARE(rig.tab.model()->rowCount(), 0);
        QVERIFY(rig.seams.messages.isEmpty());
    }

    // A new run of the recording shown processes the comparison again with its settings.
    void aNewRunKeepsItUpToDate() {
        ComparisonRig rig;
        rig.openAndProcess(rig.save(12.4, 600, "a.img"));
        rig.compareWithFile(rig.save(11.0, 600, "b.img"));
        QTRY_VERIFY(rig.form.chart()->comparing());
        QCOMPARE(rig.row("onderspanning"), (QStringList{"0", "1", "1"}));
        QLineEdit* under = control<QLineEdit>(rig.form, "underVoltageEdit");
        under->setText(QLocale().toString(10.5));
        rig.process();
        QTRY_COMPARE(rig.row("onderspanning"), (QStringList{"0", "0", "0"}));
        QVERIFY(rig.form.chart()->comparing());
    }

    // Two rows of "Archief" and "Vergelijken": the first opened and processed, the second
    // over it; "op kloktijd" puts it at its own connection date.
    void twoRecordingsOfTheArchive() {
        ComparisonRig rig;
        const QDateTime start(QDate(2026, 5, 4), QTime(8, 0));
        for (const auto& [volts, connected] :
             {std::pair(12.4, start), std::pair(11.8, start.addSecs(3 * 3600))}) {
            rig.picker("connectionPicker")->setDateTime(connected);
            rig.picker("disconnectionPicker")->setDateTime(connected.addDays(1));
            rig.seams.openAnswers << rig.save(volts, 600, QStringLiteral("r%1.img").arg(volts));
            QTest::mouseClick(button(rig.form, "openImageButton"), Qt::LeftButton);
            QTest::mouseClick(button(rig.form, "archiveButton"), Qt::LeftButton);
            QTest::mouseClick(button(*rig.windows.archiveWindow(), "archiveAddOpenButton"),
                              Qt::LeftButton);
            QTRY_VERIFY(rig.seams.messages.contains(windowtext::ImageArchived()));
            rig.seams.messages.clear();
        }
        ArchiveWindow& archive = *rig.windows.archiveWindow();
        QTRY_COMPARE(archive.model()->rowCount(), 2);
        // Newest first: the later recording is the second row.
        archive.table()->selectRow(1);
        archive.table()->selectionModel()->select(
            archive.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(button(archive, "archiveCompareButton"), Qt::LeftButton);
        QTRY_VERIFY(rig.form.chart()->comparing());
        QCOMPARE(rig.picker("connectionPicker")->dateTime(), start);
        QCOMPARE(rig.row("gemiddelde spanning").mid(0, 2),
                 (QStringList{QLocale().toString(12.4), QLocale().toString(11.8)}));
        QCOMPARE(rig.form.chart()->comparisonOffset(), 0.0);

        control<QComboBox>(rig.tab, "comparisonAlignmentBox")->setCurrentIndex(1);
        // Three hours later, in minutes.
        QCOMPARE(rig.form.chart()->comparisonOffset(), 180.0);
    }
};

QTEST_MAIN(TestComparison)
#include "tst_comparison.moc"
