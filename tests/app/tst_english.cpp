// The window in English, through the real window on a real archive: the main controls' words,
// a processed recording with its report, every tab, the configuration and archive windows, a
// note, a comparison and the report PDF; the language a desktop asks for; "Taal" remembered.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/languages.h"
#include "app/archivewindow.h"
#include "app/chartarea.h"
#include "app/configurationwindow.h"
#include "app/exportactions.h"
#include "app/notestab.h"
#include "app/programwindows.h"
#include "app/usersettings.h"
#include "chart/chartview.h"
#include "imagebuilder.h"
#include "pdftext.h"
#include "testfiles.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The member order matters: the folder must exist before the windows take its archive path, and
// the windows must exist before the form reference asks them for the main window. Members are
// destroyed in reverse order, so the folder goes last.
struct EnglishRig {
    QTemporaryDir dir;
    ScriptedSeams seams;
    // No settings object is passed here; languageChosenForTheNextStart builds its own over an INI
    // file when the stored choice has to be read back.
    ProgramWindows windows{&seams, nullptr, {}, dir.filePath("archive.sqlite")};
    MainWindow& form = *windows.mainWindow();

    // Writes a closed recording into the folder: a stretch of 600 at the given voltage, then 30 at
    // 11.0 V, at 20 degrees. An image that cannot be written leaves nothing to test, so qFatal
    // stops the whole run.
    QString save(double volts, const QString& name) {
        ImageBuilder b;
        b.recording(2, 1).temperature(20).voltage(volts, 600).voltage(11.0, 30).endOfRecording();
        const QString path = dir.filePath(name);
        if (auto error = b.save(path))
            qFatal("%s", qPrintable(*error));
        return path;
    }
    // QTRY_VERIFY keeps processing events until the run ends, since processing finishes later than
    // the click. Waiting for both conditions matters: the form can be idle before its chart shows
    // the image.
    void process() {
        QTest::mouseClick(button(form, "processButton"), Qt::LeftButton);
        QTRY_VERIFY(!form.isProcessing() && form.state().chartShowsImage);
    }
};

// The titles are collected in tab index order, so the comparison also checks the order of the
// tabs.
QStringList tabTitles(const QTabWidget& tabs) {
    QStringList titles;
    for (int i = 0; i < tabs.count(); ++i)
        titles << tabs.tabText(i);
    return titles;
}

} // namespace

class TestEnglish : public QObject {
    Q_OBJECT
private slots:
    // English texts are installed on the application before any window is built, and every later
    // slot depends on this. A failed install fails the whole case.
    void initTestCase() {
        QVERIFY(installTexts(*QCoreApplication::instance(), Language::English,
                             QStringLiteral("veltrano"), true));
    }

    // Whichever of Dutch or English comes first in the list decides. For example, {"de-DE", "nl",
    // "en-US"} passes over German and meets "nl" first, so it gives Dutch. Both "nl-NL" and
    // "nl_BE" count as Dutch, and a list with neither, or an empty one, gives English.
    void desktopLanguage_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("dutch");
        QTest::newRow("Dutch") << QStringList{"nl-NL"} << true;
        QTest::newRow("Belgian Dutch") << QStringList{"nl_BE", "fr-BE"} << true;
        QTest::newRow("Dutch before English") << QStringList{"de-DE", "nl", "en-US"} << true;
        QTest::newRow("English before Dutch") << QStringList{"en-GB", "nl-NL"} << false;
        QTest::newRow("neither") << QStringList{"fr-FR", "de"} << false;
        QTest::newRow("none") << QStringList{} << false;
    }
    // Dutch where the desktop names Dutch before English, English otherwise.
    void desktopLanguage() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, dutch);
        // Only whether the answer is Dutch is compared, so for the false rows any non-Dutch answer
        // passes.
        QCOMPARE(languageOf(uiLanguages) == Language::Dutch, dutch);
    }

    // From the main controls to the PDF, each in its English words.
    void theWholeWindow() {
        EnglishRig rig;
        MainWindow& form = rig.form;
        // Each entry pairs an object name with its expected caption. The captions are read as
        // UTF-8 because "Archive…" holds an ellipsis character.
        const std::pair<const char*, const char*> captions[] = {
            {"connectButton", "Connect"},
            {"downloadButton", "Download data"},
            {"processButton", "Process data"},
            {"openImageButton", "Open data"},
            {"saveImageButton", "Save data"},
            {"eraseButton", "Erase memory"},
            {"configurationButton", "Configuration"},
            {"archiveButton", "Archive…"},
            {"applyFiltersButton", "Apply filters"},
        };
        for (const auto& [name, caption] : captions)
            QCOMPARE(button(form, name)->text(), QString::fromUtf8(caption));
        QStringList groups;
        // The titles come from every group box under the form, whatever its depth. On failure they
        // are printed joined with '|', so the message shows what was found.
        for (const QGroupBox* group : form.findChildren<QGroupBox*>())
            groups << group->title();
        for (const char* title : {"Chart navigation", "Time unit", "Filter settings"})
            QVERIFY2(groups.contains(title), qPrintable(groups.join('|')));
        QCOMPARE(form.chart()->clockTimeCheckBox()->text(), QString("Clock time"));

        // The open dialog takes its answer from this queue, so the path must be queued before the
        // button is clicked.
        rig.seams.openAnswers << rig.save(12.4, "a.img");
        QTest::mouseClick(button(form, "openImageButton"), Qt::LeftButton);
        rig.process();
        QCOMPARE(control<QLabel>(form, "statusLabel")->text(), QString("Data processed"));
        const QString report = control<QPlainTextEdit>(form, "reportBox")->toPlainText();
        // The report writes a tab after the label, and the check includes that tab.
        QVERIFY2(report.contains("Number of events \t"), qPrintable(report));
        QCOMPARE(
            tabTitles(*control<QTabWidget>(form, "tabs")),
            (QStringList{"Report", "Events", "Per day", "Distribution", "Notes", "Comparison"}));

        // A note from the chart's menu, in its tab.
        auto* area = control<ChartArea>(form, "chartArea");
        // This is the menu for a spot on the chart. The caller owns it, and the unique_ptr deletes
        // it when the test ends.
        const std::unique_ptr<QMenu> menu = area->contextMenu(10.0);
        QAction* addNote = nullptr;
        // Every entry is compared and the last match is kept; QVERIFY then fails if none matched.
        for (QAction* a : menu->actions())
            if (a->text() == "Add note…")
                addNote = a;
        QVERIFY(addNote);
        // The note's text is queued before the trigger, because the note dialog takes its answer
        // from this queue.
        rig.seams.noteAnswers << QStringLiteral("Charger replaced");
        addNote->trigger();
        // The note reaches the notes model only after events are processed, hence QTRY_COMPARE.
        QTRY_COMPARE(control<NotesTab>(form, "notesTab")->model()->rowCount(), 1);

        // A comparison with a second file: its legend entries.
        rig.seams.openAnswers << rig.save(12.1, "b.img");
        QTest::mouseClick(button(form, "compareButton"), Qt::LeftButton);
        QTRY_VERIFY(form.chart()->comparing());
        QCOMPARE(form.chart()->comparisonCheckBox(0)->text(), QString("Voltage (comparison)"));

        // The report PDF with its notes.
        const QString pdfPath = rig.dir.filePath("report.pdf");
        // The save dialog's answer is queued before the export starts.
        rig.seams.saveAnswers << pdfPath;
        control<ExportActions>(form, "exportActions")->saveReportPdf();
        QTRY_VERIFY(!form.isExporting());
        // An empty message list means the export raised no error.
        QCOMPARE(rig.seams.messages, QStringList());
        // Blanks are removed from the extracted PDF text so that split words still match, which is
        // why the expected words are written without spaces.
        const QString pdf = withoutBlanks(readPdf(readFile(pdfPath)).text);
        for (const char* words : {"Numberofevents", "Notes", "Chargerreplaced"})
            QVERIFY2(pdf.contains(QString::fromLatin1(words)), words);

        // The other windows.
        QTest::mouseClick(button(form, "configurationButton"), Qt::LeftButton);
        // The configuration window is read right after the click, while the archive window is
        // waited for with QTRY_VERIFY before its title is read.
        QCOMPARE(rig.windows.configurationWindow()->windowTitle(), QString("Configure"));
        QTest::mouseClick(button(form, "archiveButton"), Qt::LeftButton);
        QTRY_VERIFY(rig.windows.archiveWindow());
        QCOMPARE(rig.windows.archiveWindow()->windowTitle(), QString("Archive"));
    }

    // What a screen reader says in English: the controls that carry a name of their own, and
    // every control Tab reaches has one.
    void accessibleNames() {
        EnglishRig rig;
        const std::pair<const char*, const char*> names[] = {
            {"eventNumberEdit", "Event number"},
            {"voltageTimeFilterUnitList", "Voltage time filter unit"},
            {"processingBar", "Processing progress"},
            {"downloadBar", "Download progress"},
            {"languageList", "Language"},
        };
        // The name is asked of Qt's accessibility layer, so it is what a screen reader gets,
        // including names Qt takes from elsewhere.
        const auto nameOf = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        for (const auto& [object, name] : names)
            QCOMPARE(nameOf(control(rig.form, object)), QString::fromUtf8(name));
        // Only widgets that Tab reaches and that are visible relative to the form are checked. A
        // widget whose parent is a scroll area, such as its viewport, is skipped, along with Qt's
        // own qt_ parts and widgets that have a focus proxy.
        for (QWidget* w : rig.form.findChildren<QWidget*>())
            // Qt's own parts of a control (a date picker's edit) and a control that hands its
            // focus on speak through another.
            if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(&rig.form) &&
                !w->objectName().startsWith("qt_") && !w->focusProxy() &&
                !qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
                QVERIFY2(!nameOf(w).isEmpty(), qPrintable(w->objectName()));
    }

    // "Taal" says when the change comes and keeps the choice, which the next start reads.
    void languageChosenForTheNextStart() {
        // This test uses its own folder and settings file, so the stored choice can be read back
        // from disk afterwards.
        QTemporaryDir dir;
        const QString file = dir.filePath("settings.conf");
        ScriptedSeams seams;
        UserSettings settings(std::make_unique<QSettings>(file, QSettings::IniFormat));
        ProgramWindows windows(&seams, &settings, {}, dir.filePath("archive.sqlite"));
        MainWindow& form = *windows.mainWindow();
        // English is shown first, so choosing Nederlands is a real change.
        form.showLanguage(Language::English);
        auto* list = control<QComboBox>(form, "languageList");
        QCOMPARE(list->currentText(), QString("English"));
        QCOMPARE(list->accessibleName(), QString("Language"));

        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // choice would emit it.
        list->setCurrentIndex(list->findText("Nederlands"));
        emit list->activated(list->currentIndex());
        // The only reaction is a message saying the change comes at the next start.
        QCOMPARE(seams.messages,
                 QStringList{"The language changes the next time Veltrano starts."});
        QSettings stored(file, QSettings::IniFormat);
        // The choice is stored under "Program/language" as "nl", and programLanguage reads that
        // key back as Dutch.
        QCOMPARE(stored.value("Program/language").toString(), QString("nl"));
        QCOMPARE(programLanguage(stored), Language::Dutch);
    }
};

QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
