// The archive seen from the viewer: adding the open image, the table, opening a row, labels,
// deleting, dropping files, and an archive that cannot be reached. On real SQLite files.
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/archivekeeper.h"
#include "app/archivetablemodel.h"
#include "app/archivewindow.h"
#include "app/programwindows.h"
#include "app/windowtexts.h"
#include "archive/archive.h"
#include "imagebuilder.h"
#include "link/linktexts.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;
using archive::ListColumn;

namespace {

// A recording of `volts` for `count` samples; different volts give different images.
ImageBuilder recordingOf(double volts, int count = 200) {
    ImageBuilder b;
    b.recording(2, 1).temperature(20).voltage(volts, count).endOfRecording();
    return b;
}

struct ArchiveRig {
    QTemporaryDir dir;
    QString place = dir.filePath("archief.sqlite");
    ScriptedSeams seams;
    ProgramWindows windows{&seams, nullptr, {}, place};
    MainWindow& form = *windows.mainWindow();
    ArchiveWindow& archiveWindow = *windows.archiveWindow();

    QString save(const ImageBuilder& image, const QString& name) {
        const QString path = dir.filePath(name);
        if (auto error = image.save(path))
            qFatal("%s", qPrintable(*error));
        return path;
    }
    void open(const QString& path) {
        seams.openAnswers << path;
        QTest::mouseClick(button(form, "openImageButton"), Qt::LeftButton);
    }
    ArchiveTableModel& model() const { return *archiveWindow.model(); }
    void showArchive() {
        QTest::mouseClick(button(form, "archiveButton"), Qt::LeftButton);
        QVERIFY(archiveWindow.isVisible());
    }
    void addOpen() {
        QTest::mouseClick(button(archiveWindow, "archiveAddOpenButton"), Qt::LeftButton);
    }
    QDateTimeEdit* picker(const char* name) const { return control<QDateTimeEdit>(form, name); }
    QString cell(int row, ListColumn column) const {
        return model().index(row, int(column)).data().toString();
    }
};

std::unique_ptr<archive::Archive> openArchive(const QString& place) {
    auto opened = archive::Archive::open(place);
    if (!opened)
        qFatal("%s", qPrintable(opened.error));
    return std::move(*opened.value);
}

QByteArray fileBytesOf(const ImageBuilder& image) {
    MemoryImage buffer;
    image.writeTo(buffer);
    return buffer.fileBytes();
}

} // namespace

class TestArchiveWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

    // "Geopend beeld toevoegen" keeps the open file with the pickers' dates and its figures;
    // the table shows it, and the same image again changes nothing.
    void addTheOpenImage() {
        ArchiveRig rig;
        rig.picker("connectionPicker")->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 30)));
        const QString path = rig.save(recordingOf(12.4), "accu-7.img");
        rig.open(path);
        rig.showArchive();
        QCOMPARE(rig.model().rowCount(), 0);
        rig.addOpen();
        QTRY_COMPARE(rig.seams.messages, QStringList{windowtext::ImageArchived()});
        QTRY_COMPARE(rig.model().rowCount(), 1);
        QCOMPARE(rig.cell(0, ListColumn::Source), QString("accu-7.img"));
        QCOMPARE(rig.cell(0, ListColumn::ConnectedOn), QString("02-03-2026 08:30"));
        QCOMPARE(rig.cell(0, ListColumn::Status), QString("ok"));
        QCOMPARE(rig.cell(0, ListColumn::VoltageMean), QLocale().toString(12.4, 'f', 2));

        rig.addOpen();
        QTRY_COMPARE(rig.seams.messages.size(), 2);
        QCOMPARE(rig.seams.messages.last(), windowtext::ImageWasArchived());
        QCOMPARE(rig.model().rowCount(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(*openArchive(rig.place)->image(rig.model().hashAt(0)).value, file.readAll());
    }

    // Enter on a row opens its image in the main window with its dates, as "Data openen"
    // would; the run that follows is the one of the file.
    void openingARowLoadsItsImageAndDates() {
        ArchiveRig rig;
        const QDateTime connected(QDate(2025, 11, 20), QTime(14, 5, 9));
        const QDateTime disconnected(QDate(2025, 11, 27), QTime(9, 0));
        rig.picker("connectionPicker")->setDateTime(connected);
        rig.picker("disconnectionPicker")->setDateTime(disconnected);
        const ImageBuilder image = recordingOf(13.1);
        rig.open(rig.save(image, "a.img"));
        rig.showArchive();
        rig.addOpen();
        QTRY_COMPARE(rig.model().rowCount(), 1);
        // Another image and other dates in the window meanwhile.
        rig.open(rig.save(recordingOf(11.0), "b.img"));
        rig.picker("connectionPicker")->setDateTime(connected.addDays(30));

        QTableView* table = rig.archiveWindow.table();
        table->setCurrentIndex(rig.model().index(0, 0));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
        QTRY_COMPARE(rig.picker("connectionPicker")->dateTime(), connected);
        QCOMPARE(rig.picker("disconnectionPicker")->dateTime(), disconnected);
        MemoryImage expected;
        image.writeTo(expected);
        QCOMPARE(rig.form.image().fileBytes().mid(4, 4000), expected.fileBytes().mid(4, 4000));
        QCOMPARE(control<QLabel>(rig.form, "statusLabel")->text(), linktext::DataReady());
        QTest::mouseClick(button(rig.form, "processButton"), Qt::LeftButton);
        QTRY_VERIFY(!rig.form.isProcessing());
        QCOMPARE(rig.form.result()->report.plainText(),
                 coreResult(image, rig.form.readSettings()).report.plainText());
    }

    // Labels edited in place are stored; the search finds them and takes any text as text.
    void labelsAndSearch() {
        ArchiveRig rig;
        rig.showArchive();
        int added = 0;
        for (double volts : {12.0, 12.5, 13.0}) {
            rig.open(rig.save(recordingOf(volts), QStringLiteral("r%1.img").arg(volts)));
            rig.addOpen();
            ++added;
            QTRY_COMPARE(rig.model().rowCount(), added);
        }
        const QModelIndex battery = rig.model().index(0, int(ListColumn::Battery));
        QVERIFY(rig.model().setData(battery, QStringLiteral("Accu 50%_\\ west")));
        QTRY_COMPARE(rig.cell(0, ListColumn::Battery), QString("Accu 50%_\\ west"));
        const QString hash = rig.model().hashAt(0);
        QCOMPARE(openArchive(rig.place)->recording(hash).value->labels.battery,
                 QString("Accu 50%_\\ west"));

        auto* search = control<QLineEdit>(rig.archiveWindow, "archiveSearchEdit");
        const std::pair<QString, int> searches[] = {
            {"accu", 1}, {"50%_\\", 1}, {"%", 1}, {"_", 1}, {"'; drop table recordings; --", 0},
            {"r12", 2},  {"", 3}};
        for (const auto& [text, rows] : searches) {
            search->setText(text);
            QVERIFY2(rig.model().rowCount() == rows, qPrintable(text));
        }
        QCOMPARE(openArchive(rig.place)->recordings().value->size(), std::size_t(3));
    }

    // The figure filter and the sort run in the database.
    void figureFilterAndSort() {
        ArchiveRig rig;
        rig.showArchive();
        // Under-voltage starts at 12: the low recording spends its hours below it.
        rig.open(rig.save(recordingOf(11.0, 4000), "laag.img"));
        rig.addOpen();
        rig.open(rig.save(recordingOf(12.8, 100), "hoog.img"));
        rig.addOpen();
        // Two imports with their processing, which a sanitizer slows several times over.
        QTRY_COMPARE_WITH_TIMEOUT(rig.model().rowCount(), 2, 30000);
        rig.model().sort(int(ListColumn::VoltageMean), Qt::AscendingOrder);
        QCOMPARE(rig.cell(0, ListColumn::Source), QString("laag.img"));
        rig.model().sort(int(ListColumn::VoltageMean), Qt::DescendingOrder);
        QCOMPARE(rig.cell(0, ListColumn::Source), QString("hoog.img"));

        control<QDoubleSpinBox>(rig.archiveWindow, "archiveHoursEdit")->setValue(0.5);
        control<QCheckBox>(rig.archiveWindow, "archiveHoursBox")->setChecked(true);
        QCOMPARE(rig.model().rowCount(), 1);
        QCOMPARE(rig.cell(0, ListColumn::Source), QString("laag.img"));
    }

    // Deleting asks first; files dropped on the window are added, a bad one named.
    void deleteAndDrop() {
        ArchiveRig rig;
        rig.showArchive();
        const QString good = rig.save(recordingOf(12.2), "goed.img");
        const QString bad = rig.dir.filePath("kapot.img");
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("geen beeld");
        b.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(good), QUrl::fromLocalFile(bad)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&rig.archiveWindow, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&rig.archiveWindow, &drop);
        QTRY_COMPARE(rig.model().rowCount(), 1);
        QTRY_COMPARE(rig.seams.messages.size(), 1);
        QVERIFY(rig.seams.messages[0].contains(bad));
        QVERIFY(rig.seams.messages[0].contains("Leesfout"));

        rig.archiveWindow.table()->selectRow(0);
        rig.seams.questionAnswer = false;
        QTest::mouseClick(button(rig.archiveWindow, "archiveRemoveButton"), Qt::LeftButton);
        QCOMPARE(rig.seams.questions.size(), 1);
        QCOMPARE(rig.model().rowCount(), 1);
        rig.seams.questionAnswer = true;
        QTest::mouseClick(button(rig.archiveWindow, "archiveRemoveButton"), Qt::LeftButton);
        QCOMPARE(rig.model().rowCount(), 0);
        QCOMPARE(openArchive(rig.place)->recordings().value->size(), std::size_t(0));
    }

    // A download while the team's server is away goes into the local archive, and says so;
    // an opened file is not put elsewhere than asked.
    void serverAwayKeepsDownloadsLocally() {
        QTemporaryDir dir;
        const QString local = dir.filePath("lokaal/archief.sqlite");
        // A port where nothing listens.
        ArchiveKeeper keeper(QStringLiteral("postgresql://127.0.0.1:9/veltrano?connect_timeout=2"),
                             local);
        const QByteArray file = fileBytesOf(recordingOf(12.6));
        std::optional<KeptImage> download, opened;
        archive::Provenance p;
        p.kind = archive::SourceKind::Download;
        p.name = QStringLiteral("Download 12-12-2026 10:00");
        keeper.keep(file, p, ProcessingSettings::defaults(),
                    [&](const KeptImage& k) { download = k; });
        p.kind = archive::SourceKind::File;
        keeper.keep(file, p, ProcessingSettings::defaults(),
                    [&](const KeptImage& k) { opened = k; });
        QTRY_VERIFY_WITH_TIMEOUT(download && opened, 20000);
        QVERIFY(download->added && download->fallback);
        QCOMPARE(download->place, local);
        QVERIFY(!opened->added && !opened->fallback);
        QVERIFY(opened->added.error.contains("127.0.0.1"));
        QCOMPARE(*openArchive(local)->image(download->added.value->hash).value, file);
    }

    // A server that does not answer is tried on the keeper's thread: the window says it is
    // connecting, then why it could not.
    void serverAwayInTheWindow() {
        ScriptedSeams seams;
        const QString place = QStringLiteral("postgresql://127.0.0.1:9/veltrano?connect_timeout=2");
        ProgramWindows windows(&seams, nullptr, {}, place);
        QTest::mouseClick(button(*windows.mainWindow(), "archiveButton"), Qt::LeftButton);
        ArchiveWindow& w = *windows.archiveWindow();
        auto* label = control<QLabel>(w, "archivePlaceLabel");
        QVERIFY(label->text().startsWith("Verbinden met het archief"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.problem().isEmpty(), 20000);
        QVERIFY(label->text().contains("127.0.0.1"));
        QCOMPARE(w.model()->rowCount(), 0);
        QCOMPARE(seams.messages, QStringList());
    }

    // A file that is no archive where the archive should be: the window says why, the file
    // stays as it was, and the viewer works as without an archive.
    void unreachableArchive() {
        QTemporaryDir dir;
        const QString place = dir.filePath("archief.sqlite");
        QFile f(place);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("dit is geen database\n");
        f.close();
        ScriptedSeams seams;
        ProgramWindows windows(&seams, nullptr, {}, place);
        MainWindow& form = *windows.mainWindow();
        QTest::mouseClick(button(form, "archiveButton"), Qt::LeftButton);
        ArchiveWindow& w = *windows.archiveWindow();
        QVERIFY(w.problem().contains(place));
        QVERIFY(control<QLabel>(w, "archivePlaceLabel")->text().contains("geen archief"));
        QCOMPARE(w.model()->rowCount(), 0);

        const QString path = dir.filePath("beeld.img");
        QVERIFY(!recordingOf(12.3).save(path));
        seams.openAnswers << path;
        QTest::mouseClick(button(form, "openImageButton"), Qt::LeftButton);
        QTest::mouseClick(button(w, "archiveAddOpenButton"), Qt::LeftButton);
        QTRY_COMPARE(seams.messages.size(), 1);
        QVERIFY(seams.messages[0].contains("geen archief"));
        QTest::mouseClick(button(form, "processButton"), Qt::LeftButton);
        QTRY_VERIFY(!form.isProcessing());
        QVERIFY(form.result() && form.result()->completed);
        QFile again(place);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("dit is geen database\n"));
    }
};

QTEST_MAIN(TestArchiveWindow)
#include "tst_archivewindow.moc"
