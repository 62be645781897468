// Notes in the viewer: added from the chart's menu and from "Notities", shown on the chart, in
// "Overzicht" and in the tab, changed and removed by their writer only, kept in the archive
// with their recording. Through the real window, on a real SQLite archive.
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/archivekeeper.h"
#include "app/chartarea.h"
#include "app/notestab.h"
#include "app/programwindows.h"
#include "app/windowtexts.h"
#include "archive/archive.h"
#include "archive/imagepacking.h"
#include "chart/overviewstrip.h"
#include "imagebuilder.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

struct NotesRig {
    QTemporaryDir dir;
    QString place = dir.filePath("archief.sqlite");
    ScriptedSeams seams;
    ProgramWindows windows{&seams, nullptr, {}, place};
    MainWindow& form = *windows.mainWindow();
    ChartArea& area = *control<ChartArea>(form, "chartArea");
    NotesTab& tab = *control<NotesTab>(form, "notesTab");

    // Opens and processes a recording of `volts`; different volts give different images.
    void showRecording(double volts) {
        // Shown, so that the plot has its size and the pixels of its notes mean something.
        if (!form.isVisible()) {
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
        }
        ImageBuilder b;
        b.recording(2, 1).temperature(20).voltage(volts, 600).endOfRecording();
        const QString path = dir.filePath(QStringLiteral("r%1.img").arg(volts));
        if (auto error = b.save(path))
            qFatal("%s", qPrintable(*error));
        seams.openAnswers << path;
        QTest::mouseClick(button(form, "openImageButton"), Qt::LeftButton);
        QTest::mouseClick(button(form, "processButton"), Qt::LeftButton);
        QTRY_VERIFY(!form.isProcessing() && form.state().chartShowsImage);
    }
    // An entry of the chart's menu as a right click at `time` shows it.
    QAction* menuEntry(double time, const QString& text) {
        menu_ = area.contextMenu(time);
        for (QAction* a : menu_->actions())
            if (a->text() == text)
                return a;
        qFatal("no menu entry %s", qPrintable(text));
    }
    int rows() const { return tab.model()->rowCount(); }
    QString cell(int row, NoteTableModel::Column column) const {
        return tab.model()->index(row, column).data().toString();
    }
    void choose(int row) { tab.view()->selectRow(row); }
    std::vector<archive::Note> stored() const {
        auto archive = archive::Archive::open(place);
        const auto hash = archive::imageHash(
            reinterpret_cast<const std::uint8_t*>(form.image().fileBytes().constData()),
            std::size_t(form.image().fileBytes().size()));
        return *archive.value->get()->notes(hash).value;
    }

private:
    std::unique_ptr<QMenu> menu_;
};

double middleOfView(const MainWindow& form) {
    const FullView& full = form.chart()->fullView();
    return (full.timeMin + full.timeMax) / 2;
}

} // namespace

class TestNotes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

    // A note at a clicked moment keeps its recording in the archive, which did not hold it;
    // it shows as a flag with its text, a mark in "Overzicht" and a row; its writer changes
    // and removes it.
    void addChangeAndRemove() {
        NotesRig rig;
        rig.showRecording(12.4);
        const double at = middleOfView(rig.form);
        rig.seams.noteAnswers << QStringLiteral("Lader vervangen\nCel 4 warm");
        rig.menuEntry(at, "Notitie toevoegen…")->trigger();
        QTRY_COMPARE(rig.rows(), 1);
        QCOMPARE(rig.cell(0, NoteTableModel::Text), QString("Lader vervangen"));
        QCOMPARE(rig.cell(0, NoteTableModel::Author), archive::currentUserName());
        const std::vector<archive::Note> stored = rig.stored();
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0].beginSeconds, at * rig.form.result()->secondsPerUnit);
        QVERIFY(!stored[0].endSeconds);

        // The flag at the top of the plot at the note's time, and the strip's mark.
        QCustomPlot* plot = rig.form.chart()->plot();
        plot->replot();
        const QPointF flag(plot->xAxis->coordToPixel(at) + 2, plot->axisRect()->top() + 2);
        QCOMPARE(rig.form.chart()->noteTextAt(flag), QString("Lader vervangen\nCel 4 warm"));
        QCOMPARE(rig.form.chart()->noteTextAt(flag + QPointF(40, 0)), QString());
        QCOMPARE(control<OverviewStrip>(rig.form, "overviewStrip")->noteMarks().size(),
                 std::size_t(1));

        // Choosing the row shows the moment in the middle of the chart.
        rig.choose(0);
        const AxisModel& axis = rig.form.chart()->bottomAxis();
        QVERIFY(axis.maximum() - axis.minimum() < rig.form.chart()->fullView().timeMax / 2);
        QCOMPARE((axis.minimum() + axis.maximum()) / 2, at);

        rig.seams.noteAnswers << QStringLiteral("Lader vervangen door type B");
        QTest::mouseClick(button(rig.tab, "changeNoteButton"), Qt::LeftButton);
        QTRY_COMPARE(rig.cell(0, NoteTableModel::Text), QString("Lader vervangen door type B"));
        QCOMPARE(rig.seams.noteTextsShown.last(), QString("Lader vervangen\nCel 4 warm"));
        rig.choose(0);
        QTest::mouseClick(button(rig.tab, "removeNoteButton"), Qt::LeftButton);
        QTRY_COMPARE(rig.rows(), 0);
        QVERIFY(rig.stored().empty());
        QVERIFY(rig.form.chart()->notes().empty());
        QVERIFY(rig.seams.messages.isEmpty());
    }

    // Over the measuring lines: a stretch, shown as a band; from the tab's button the same.
    // A cancelled dialog keeps nothing.
    void stretchOverTheMeasuringLines() {
        NotesRig rig;
        rig.showRecording(12.6);
        ChartView* chart = rig.form.chart();
        const FullView& full = chart->fullView();
        const double a = full.timeMin + (full.timeMax - full.timeMin) / 4;
        const double b = full.timeMin + (full.timeMax - full.timeMin) / 2;
        QVERIFY(!rig.menuEntry(a, "Notitie over de meetlijnen…")->isEnabled());
        chart->markersCheckBox()->setChecked(true);
        chart->setMeasuringLine(1, b);
        chart->setMeasuringLine(2, a);
        rig.menuEntry(a, "Notitie over de meetlijnen…")->trigger(); // cancelled
        QCOMPARE(rig.seams.noteTextsShown.size(), 1);
        rig.seams.noteAnswers << QStringLiteral("Ontladen");
        QTest::mouseClick(button(rig.tab, "addNoteButton"), Qt::LeftButton);
        QTRY_COMPARE(rig.rows(), 1);
        const std::vector<archive::Note> stored = rig.stored();
        const int perUnit = rig.form.result()->secondsPerUnit;
        QCOMPARE(stored[0].beginSeconds, a * perUnit);
        QCOMPARE(*stored[0].endSeconds, b * perUnit);
        // Anywhere inside the band, below the flags.
        QCustomPlot* plot = chart->plot();
        plot->replot();
        const QPointF inside(plot->xAxis->coordToPixel((a + b) / 2),
                             plot->axisRect()->center().y());
        QCOMPARE(chart->noteTextAt(inside), QString("Ontladen"));
    }

    // Another writer's note: shown, not changeable here. A new run keeps the notes; another
    // image shows its own, none.
    void othersNotesAndAnotherImage() {
        NotesRig rig;
        rig.showRecording(12.2);
        rig.seams.noteAnswers << QStringLiteral("Eigen notitie");
        rig.menuEntry(middleOfView(rig.form), "Notitie toevoegen…")->trigger();
        QTRY_COMPARE(rig.rows(), 1);
        {
            auto archive = archive::Archive::open(rig.place);
            archive::Note theirs;
            theirs.beginSeconds = 60;
            theirs.text = QStringLiteral("Notitie van Anna");
            theirs.author = QStringLiteral("anna");
            const auto all = archive.value->get()->recordings();
            QVERIFY(archive.value->get()->addNote(all.value->front().hash, theirs));
        }
        // Processing again reads nothing new; opening the same image again does.
        QTest::mouseClick(button(rig.form, "processButton"), Qt::LeftButton);
        QTRY_VERIFY(!rig.form.isProcessing() && rig.form.state().chartShowsImage);
        QCOMPARE(rig.rows(), 1);
        QCOMPARE(rig.form.chart()->notes().size(), std::size_t(1));

        rig.showRecording(12.2);
        QTRY_COMPARE(rig.rows(), 2);
        rig.tab.view()->sortByColumn(NoteTableModel::Begin, Qt::AscendingOrder);
        QCOMPARE(rig.cell(0, NoteTableModel::Author), QString("anna"));
        rig.tab.view()->selectRow(0);
        QVERIFY(!button(rig.tab, "changeNoteButton")->isEnabled());
        QVERIFY(!button(rig.tab, "removeNoteButton")->isEnabled());
        rig.tab.view()->selectRow(1);
        QVERIFY(button(rig.tab, "removeNoteButton")->isEnabled());

        rig.showRecording(13.0);
        QTRY_COMPARE(rig.rows(), 0);
        QVERIFY(rig.form.chart()->notes().empty());
    }

    // Before a run of the image held, and during one, no note can be added.
    void notesNeedTheRunShown() {
        NotesRig rig;
        QVERIFY(!rig.menuEntry(0, "Notitie toevoegen…")->isEnabled());
        QVERIFY(!button(rig.tab, "addNoteButton")->isEnabled());
        rig.showRecording(12.8);
        QVERIFY(rig.menuEntry(0, "Notitie toevoegen…")->isEnabled());
        QVERIFY(button(rig.tab, "addNoteButton")->isEnabled());
    }
};

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
