/*
 * Checks that the choices the windows remember are kept in a settings store and come back through
 * the real windows. Session builds a UserSettings over an INI QSettings at a test path, hands it
 * to ProgramWindows and shows them; the choices are read at that start and written when the main
 * window closes, or when a run starts. shown() reads the controls back into a map under their
 * store keys, and compareShown() holds it against changedValues() or startValues(). setRaw() edits
 * the file by hand between two sessions to plant values that cannot be used. Further tests call
 * readChoices/writeChoices, DialogFolder and UserSettings::userStore() without windows.
 */
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/configurationwindow.h"
#include "app/mainwindow.h"
#include "app/objectnames.h"
#include "app/programwindows.h"
#include "app/uiseams.h"
#include "app/usersettings.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The remembered values as the windows show them, by their key in the store.
using Shown = QMap<QString, QVariant>;

// changeEverything() sets this rectangle and changedValues() expects it back as it is, so it must
// lie wholly on the screen; otherwise reading would move it, as windowPlacedOnTheScreen shows.
const QRect kChangedGeometry(40, 50, 600, 500);

// The program as it starts with a settings file: the windows take what the file remembers
// and show.
struct Session {
    // Members are built in declaration order: windows takes pointers to seams and settings, so
    // both must come first and, being destroyed in reverse order, outlive it.
    ScriptedSeams seams;
    UserSettings settings;
    ProgramWindows windows;

    // The choices are read here, while the windows are built; the path's file need not exist.
    explicit Session(const QString& path)
        : settings(std::make_unique<QSettings>(path, QSettings::IniFormat)),
          windows(&seams, &settings) {
        // Really shown and exposed, so that normalGeometry() and isMaximized() in shown() describe
        // a window the platform has placed.
        windows.show();
        (void)QTest::qWaitForWindowExposed(windows.mainWindow());
        // The message about unusable settings comes after start-up.
        QTest::qWait(10);
    }

    MainWindow& main() const { return *windows.mainWindow(); }
    ConfigurationWindow& configuration() const { return *windows.configurationWindow(); }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(main(), name); }
    QComboBox* list(const char* name) const { return control<QComboBox>(main(), name); }
    // changeEverything() checks the button with id 2, and shown() reads the checked button's text,
    // "Uren" in changedValues().
    QButtonGroup* timeUnits() const { return control<QButtonGroup>(main(), "timeUnitButtons"); }

    // Reads each value from its control rather than from the store, so a test sees what the user
    // would see; the main window's place is its normal geometry, which stays meaningful while it
    // is maximised.
    Shown shown() const {
        Shown values{
            {"Filters/voltageTimeFilterUnit", list("voltageTimeFilterUnitList")->currentText()},
            {"Filters/temperatureTimeFilterUnit",
             list("temperatureTimeFilterUnitList")->currentText()},
            {"MainWindow/timeUnit", timeUnits()->checkedButton()->text()},
            {"MainWindow/geometry", main().normalGeometry()},
            {"MainWindow/maximised", main().isMaximized()},
            {"Dialogs/folder", settings.folder().start()},
            {"Configuration/voltageInterval",
             configuration().findChild<QComboBox*>("voltageIntervalList")->currentText()},
            // By position: which list it shows follows the voltage choice.
            {"Configuration/temperatureInterval", configuration().temperatureInterval()},
            {"Archive/keepDownloads", main().keepsDownloads()},
            {"MainWindow/clockTime", main().chart()->clockTimeCheckBox()->isChecked()},
        };
        // The six number edits, each under the key of its field.
        for (const FilterFieldInfo& f : kFilterFields)
            values[QString::fromLatin1(f.settingsKey)] = edit(filterEditName(f.field))->text();
        // compareShown() first compares key lists, so these keys must be exactly those of
        // changedValues() and startValues().
        return values;
    }

    // Every remembered control away from its start value, as a user leaves them.
    void changeEverything(const QString& folder, bool maximised = false) {
        // Written with a decimal comma, which the Dutch default locale set in initTestCase
        // accepts.
        edit("overVoltageEdit")->setText("28,8");
        edit("underVoltageEdit")->setText("23,5");
        edit("voltageTimeFilterEdit")->setText("12");
        // Index 1 shows "uren" and index 2 below shows "dagen", the texts changedValues() expects.
        list("voltageTimeFilterUnitList")->setCurrentIndex(1);
        edit("overTemperatureEdit")->setText("45");
        edit("underTemperatureEdit")->setText("-10");
        edit("temperatureTimeFilterEdit")->setText("0,5");
        list("temperatureTimeFilterUnitList")->setCurrentIndex(2);
        timeUnits()->button(2)->setChecked(true);
        // Normal first, so setGeometry sets the normal place; maximising afterwards keeps
        // kChangedGeometry as the place remembered for the normal state.
        main().showNormal();
        main().setGeometry(kChangedGeometry);
        if (maximised)
            main().showMaximized();
        // DialogFolder keeps the folder of the chosen file, so the remembered folder becomes
        // `folder` itself.
        settings.folder().chosen(QDir(folder).filePath("meting.img"));
        // Two calls in this order: the voltage choice goes first, because the temperature list on
        // offer follows it, and the second call keeps that voltage choice while setting the
        // temperature position to 3.
        configuration().chooseIntervals(0, configuration().temperatureInterval());
        configuration().chooseIntervals(configuration().voltageInterval(), 3);
        main().setKeepDownloads(false);
        main().chart()->clockTimeCheckBox()->setChecked(true);
    }

    // "Data openen" and "Data verwerken" with a small recording: the run unlocks the filters.
    void processRecording(const QString& folder) {
        ImageBuilder b;
        b.recording(2, 1).temperature(20).voltage(12.0, 100).voltage(13.0, 400);
        b.done();
        // The image lies in the test folder; queuing its path in openAnswers makes the scripted
        // open dialog answer with it.
        const QString path = QDir(folder).filePath("beeld.img");
        if (auto error = b.save(path))
            qFatal("%s", qPrintable(*error));
        seams.openAnswers << path;
        // Returns without waiting for the run: storedWhenARunStarts looks at the file while the
        // run is still going, and the other callers wait themselves.
        QTest::mouseClick(button(main(), "openImageButton"), Qt::LeftButton);
        QTest::mouseClick(button(main(), "processButton"), Qt::LeftButton);
    }
};

// The counterpart of changeEverything(), key for key; the folder is expected in QDir::cleanPath
// form.
Shown changedValues(const QString& folder, bool maximised = false) {
    return {
        {"Filters/overVoltage", "28,8"},
        {"Filters/underVoltage", "23,5"},
        {"Filters/voltageTimeFilter", "12"},
        {"Filters/voltageTimeFilterUnit", "uren"},
        {"Filters/overTemperature", "45"},
        {"Filters/underTemperature", "-10"},
        {"Filters/temperatureTimeFilter", "0,5"},
        {"Filters/temperatureTimeFilterUnit", "dagen"},
        {"MainWindow/timeUnit", "Uren"},
        {"MainWindow/geometry", kChangedGeometry},
        {"MainWindow/maximised", maximised},
        {"Dialogs/folder", QDir::cleanPath(folder)},
        {"Configuration/voltageInterval", "16/sec"},
        {"Configuration/temperatureInterval", 3},
        {"Archive/keepDownloads", false},
        {"MainWindow/clockTime", true},
    };
}

// Where the main window stands when nothing usable was remembered of its place.
QRect startGeometry(bool maximised) {
    // A separate main window shown with default choices gives the start place, which depends on
    // the screen and so cannot be a constant.
    ScriptedSeams seams;
    MainWindow reference(&seams);
    RememberedChoices start;
    start.maximised = maximised;
    showMainWindow(reference, start);
    (void)QTest::qWaitForWindowExposed(&reference);
    return reference.normalGeometry();
}

// The window's start values, in a locale with a decimal comma; the window's
// normal place as it comes out with the window maximised or not.
Shown startValues(bool maximised = true) {
    // The argument only chooses which reference place is expected; the window itself starts
    // maximised in either case.
    return {
        {"Filters/overVoltage", "12,6"},
        {"Filters/underVoltage", "12"},
        {"Filters/voltageTimeFilter", "5"},
        {"Filters/voltageTimeFilterUnit", "minuten"},
        {"Filters/overTemperature", "35"},
        {"Filters/underTemperature", "0"},
        {"Filters/temperatureTimeFilter", "5"},
        {"Filters/temperatureTimeFilterUnit", "minuten"},
        {"MainWindow/timeUnit", "Minuten"},
        {"MainWindow/geometry", startGeometry(maximised)},
        {"MainWindow/maximised", true},
        {"Dialogs/folder", QString()},
        {"Configuration/voltageInterval", "1sec"},
        {"Configuration/temperatureInterval", 0},
        {"Archive/keepDownloads", true},
        {"MainWindow/clockTime", false},
    };
}

// QDebug prints the variant's type as well as its value, so a mismatch such as a string against a
// number can be read in the failure text.
QString describe(const QVariant& v) {
    QString text;
    QDebug(&text) << v;
    return text;
}

// Keys first: a missing or extra key fails here rather than comparing against a default-built
// QVariant below.
void compareShown(const Shown& actual, const Shown& expected) {
    QCOMPARE(actual.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(actual[it.key()] == it.value(),
                 qPrintable(QStringLiteral("%1 is %2, expected %3")
                                .arg(it.key(), describe(actual[it.key()]), describe(it.value()))));
}

// Replaces the text after "key=" in the key's group of an INI file, as a hand edit would.
void setRaw(const QString& path, const QString& groupAndKey, const QByteArray& raw) {
    // For "Filters/voltageTimeFilter" the group is "Filters" and the key "voltageTimeFilter="; the
    // "=" stops the line "voltageTimeFilterUnit=…" from matching.
    const QString group = groupAndKey.section('/', 0, 0);
    const QByteArray key = groupAndKey.section('/', 1).toLatin1() + '=';
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Split on '\n' and joined again below, so every other line of the file stays byte for byte.
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    QString section;
    bool replaced = false;
    for (QByteArray& line : lines) {
        // A line such as "[Filters]" gives "Filters", the group for the lines after it.
        if (line.startsWith('['))
            section = QString::fromLatin1(line.mid(1, line.indexOf(']') - 1));
        else if (section == group && line.startsWith(key)) {
            line = key + raw;
            replaced = true;
        }
    }
    // The key must already stand in the file, as after rememberChanges(); nothing is appended.
    QVERIFY2(replaced, qPrintable(groupAndKey));
    // Read before writing, so the new time can be set one second past the one QSettings last saw.
    const QDateTime written = QFileInfo(path).lastModified();
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
    // Flushed first: a later flush would set the time again.
    QVERIFY(file.flush());
    // QSettings keeps what it read of a file while the file's size and time stay the same;
    // an edit of as many bytes within the clock's last tick would go unseen.
    QVERIFY(file.setFileTime(written.addSecs(1), QFileDevice::FileModificationTime));
}

// A session that changes everything and closes: the file then remembers changedValues().
void rememberChanges(const QString& path, const QString& folder) {
    // Closing the main window is what writes the choices; the Session is gone when this returns,
    // before the caller reads the file again.
    Session first(path);
    first.changeEverything(folder);
    first.main().close();
}

// A fixed seed stepped by multiply-and-add gives the same bytes on every run; each byte is bits 16
// to 23 of the state.
QByteArray randomBytes(int size) {
    QByteArray bytes;
    quint32 x = 20240607;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes.append(char(x >> 16));
    }
    return bytes;
}

// A valid PNG picture as file content: readable bytes, but not INI text.
QByteArray pngPicture() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Every test works in a QTemporaryDir, so each starts from its own settings file.
class TestSettings : public QObject {
    Q_OBJECT

public:
    // Before anything can touch a settings file: never the user's own.
    static void initMain() { QStandardPaths::setTestModeEnabled(true); }

private slots:
    // The expected texts in this file use the Dutch decimal comma; freshSettingsGiveTheStartValues
    // changes the default only under a scope guard.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

    // Comes first: a closed main window ends the program's event loop, which would end a
    // context menu's too.
    void resetThroughTheContextMenu() {
        QTemporaryDir dir;
        Session s(dir.filePath("Veltrano.conf"));
        // The run must be over before the filter group is enabled, which is checked below.
        s.processRecording(dir.path());
        QTRY_VERIFY_WITH_TIMEOUT(!s.main().isProcessing(), 30000);
        s.changeEverything(dir.path());

        // A right click on a caption of the group, which has no menu of its own.
        QWidget* group = control(s.main(), "filterGroup");
        QVERIFY(group->isEnabled());
        QLabel* caption = nullptr;
        for (QLabel* label : group->findChildren<QLabel*>())
            if (label->text() == "Overspanning")
                caption = label;
        QVERIFY(caption);
        QStringList offered;
        // The context menu runs its own event loop inside sendEvent below; this timer fires within
        // that loop, records the entries and clicks the reset entry or closes the menu, without
        // which sendEvent would not return.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                offered << action->text();
                if (action->text() == restoreDefaultsCaption())
                    chosen = action;
            }
            if (chosen)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            else
                menu->close();
        });
        const QPoint spot = caption->rect().center();
        // Sent straight to the label; Qt hands an ignored context menu event on to the parents,
        // where the group's menu is shown.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, spot, caption->mapToGlobal(spot));
        QApplication::sendEvent(caption, &rightClick);
        // Exactly one entry, whose text is the caption restoreDefaultsCaption() gives.
        QCOMPARE(offered, QStringList{"Standaardwaarden herstellen"});

        // The window's place, the dialogs' folder and the archive's choice are not the
        // filters': they stay.
        Shown expected = startValues();
        for (const char* key : {"MainWindow/geometry", "MainWindow/maximised", "Dialogs/folder",
                                "Archive/keepDownloads", "MainWindow/clockTime"})
            expected[key] = changedValues(dir.path())[key];
        compareShown(s.shown(), expected);
    }

    void roundTrip_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("window in its normal state") << false;
        QTest::newRow("window maximised") << true;
    }

    void roundTrip() {
        QFETCH(bool, maximised);
        QTemporaryDir dir;
        const QString path = dir.filePath("Veltrano.conf");
        const Shown start = startValues();
        {
            Session first(path);
            first.changeEverything(dir.path(), maximised);
            compareShown(first.shown(), changedValues(dir.path(), maximised));
            // Each control must differ from its start value, or the round trip could pass with
            // nothing stored; maximised is skipped when both values are true.
            for (auto it = start.begin(); it != start.end(); ++it)
                if (it.key() != "MainWindow/maximised" || !maximised)
                    QVERIFY2(first.shown()[it.key()] != it.value(), qPrintable(it.key()));
            first.main().close();
        }
        Session second(path);
        compareShown(second.shown(), changedValues(dir.path(), maximised));
        // Every value read back was usable, and the user was told nothing.
        QCOMPARE(second.settings.stored().unusable, 0);
        QCOMPARE(second.seams.messages, QStringList());
    }

    void storedWhenARunStarts() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Veltrano.conf");
        Session s(path);
        // Reading writes nothing.
        QVERIFY(!QFile::exists(path));
        // Stored at the start of the run, not only on close: the file holds the value while
        // processing still goes on.
        s.edit("overVoltageEdit")->setText("28,8");
        s.processRecording(dir.path());
        QVERIFY(s.main().isProcessing());
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("Filters/overVoltage"),
                 QVariant("28,8"));
        // Waits for the run to end, so the Session is not destroyed with a run in progress.
        QTRY_VERIFY_WITH_TIMEOUT(!s.main().isProcessing(), 30000);
    }

    // One stored value that cannot be used: that control starts with its start value, every
    // other one with what was remembered, and nothing is said.
    void oneUnusableValue_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("raw"); // as it stands in the file

        QTest::newRow("text of a wrong type")
            << "Filters/overVoltage" << QByteArray("@Rect(1 2 3 4)");
        QTest::newRow("point where the separator is a comma")
            << "Filters/underVoltage" << QByteArray("23.5");
        QTest::newRow("minus inside a number") << "Filters/overTemperature" << QByteArray("4-5");
        QTest::newRow("two separators") << "Filters/underTemperature" << QByteArray("\"1,2,3\"");
        QTest::newRow("letters") << "Filters/voltageTimeFilter" << QByteArray("vijf");
        QTest::newRow("longer than an edit holds")
            << "Filters/temperatureTimeFilter" << QByteArray(40000, '1');
        QTest::newRow("unit not a number") << "Filters/voltageTimeFilterUnit" << QByteArray("uren");
        QTest::newRow("unit past its list")
            << "Filters/temperatureTimeFilterUnit" << QByteArray("3");
        QTest::newRow("time unit before its list") << "MainWindow/timeUnit" << QByteArray("-1");
        QTest::newRow("time unit past its list") << "MainWindow/timeUnit" << QByteArray("5");
        QTest::newRow("voltage interval past its list")
            << "Configuration/voltageInterval" << QByteArray("8");
        QTest::newRow("temperature interval past its list")
            << "Configuration/temperatureInterval" << QByteArray("6");
        QTest::newRow("interval of a wrong type")
            << "Configuration/voltageInterval" << QByteArray("@Rect(0 0 1 1)");
        QTest::newRow("maximised neither true nor false")
            << "MainWindow/maximised" << QByteArray("misschien");
        QTest::newRow("geometry not a rectangle") << "MainWindow/geometry" << QByteArray("groot");
        QTest::newRow("geometry off every screen")
            << "MainWindow/geometry" << QByteArray("@Rect(5000 5000 600 500)");
        QTest::newRow("geometry without area")
            << "MainWindow/geometry" << QByteArray("@Rect(40 50 0 500)");
        // The position plus the width passes the largest int.
        QTest::newRow("geometry at the end of the number range")
            << "MainWindow/geometry" << QByteArray("@Rect(2147483647 2147483647 2147483647 5)");
        QTest::newRow("folder that is gone")
            << "Dialogs/folder" << QByteArray("/nonexistent/veltrano/metingen");
        // A relative folder is refused here, although DialogFolder itself resolves one against the
        // current directory.
        QTest::newRow("relative folder") << "Dialogs/folder" << QByteArray(".");
        QTest::newRow("folder of a wrong type") << "Dialogs/folder" << QByteArray("@Rect(0 0 1 1)");
        QTest::newRow("clock time neither true nor false")
            << "MainWindow/clockTime" << QByteArray("1");
        QTest::newRow("keeping downloads neither true nor false")
            << "Archive/keepDownloads" << QByteArray("soms");
    }

    void oneUnusableValue() {
        QFETCH(QString, key);
        QFETCH(QByteArray, raw);
        QTemporaryDir dir;
        const QString path = dir.filePath("Veltrano.conf");
        // The file first holds every changed value, then exactly one of them is spoiled.
        rememberChanges(path, dir.path());
        setRaw(path, key, raw);

        Session s(path);
        Shown expected = changedValues(dir.path());
        // startValues(false): the remembered window was not maximised, so an unusable place falls
        // back to the one found with the window in its normal state.
        expected[key] = startValues(false)[key];
        compareShown(s.shown(), expected);
        // Exactly one value was counted unusable, and, with others usable, nothing is said.
        QCOMPARE(s.settings.stored().unusable, 1);
        QCOMPARE(s.seams.messages, QStringList());
    }

    // Nothing the file holds can be used: every control starts with its start value and the
    // user is told once. Closing writes a usable file where that can be done.
    void nothingUsable_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folderInItsPlace");

        QTest::newRow("random bytes") << randomBytes(4096) << false;
        QTest::newRow("a picture") << pngPicture() << false;
        QTest::newRow("every value unusable")
            << QByteArray("[Configuration]\nvoltageInterval=8\ntemperatureInterval=x\n"
                          "[Dialogs]\nfolder=/nonexistent/veltrano\n"
                          "[Filters]\noverVoltage=12.6\nunderVoltage=a\nvoltageTimeFilter=1-\n"
                          "voltageTimeFilterUnit=-1\noverTemperature=@Rect(0 0 1 1)\n"
                          "underTemperature=\" 1\"\ntemperatureTimeFilter=+5\n"
                          "temperatureTimeFilterUnit=3\n"
                          "[MainWindow]\ngeometry=@Rect(-9000 0 100 100)\nmaximised=1\n"
                          "timeUnit=@Rect(0 0 1 1)\n")
            << false;
        // A directory under the file's name: QSettings can neither read a file there nor write
        // one, so the content is unused.
        QTest::newRow("a folder where the file belongs") << QByteArray() << true;
    }

    void nothingUsable() {
        QFETCH(QByteArray, content);
        QFETCH(bool, folderInItsPlace);
        QTemporaryDir dir;
        const QString path = dir.filePath("Veltrano.conf");
        if (folderInItsPlace) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        {
            Session s(path);
            compareShown(s.shown(), startValues());
            // Told exactly once, and the message names the file in the platform's separators.
            QCOMPARE(s.seams.messages, QStringList{s.settings.unusableMessage()});
            QVERIFY(s.seams.messages.first().contains(QDir::toNativeSeparators(path)));
            s.changeEverything(dir.path());
            s.main().close();
        }
        Session next(path);
        // The directory is still there, so the next start is again all start values and tells once
        // more.
        if (folderInItsPlace) {
            compareShown(next.shown(), startValues());
            QCOMPARE(next.seams.messages.size(), qsizetype(1));
        } else {
            compareShown(next.shown(), changedValues(dir.path()));
            QCOMPARE(next.seams.messages, QStringList());
            // Written anew: nothing of the old content is left.
            QCOMPARE(QSettings(path, QSettings::IniFormat).childGroups(),
                     QStringList({"Archive", "Configuration", "Dialogs", "Filters", "MainWindow"}));
        }
    }

    // Without remembered values the windows start exactly as they always did.
    void freshSettingsGiveTheStartValues_data() {
        QTest::addColumn<bool>("emptyFile");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("overVoltage");
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        QTest::newRow("no file") << false << dutch << "12,6";
        QTest::newRow("empty file") << true << dutch << "12,6";
        QTest::newRow("no file, decimal point")
            << false << QLocale(QLocale::English, QLocale::UnitedStates) << "12.6";
    }

    void freshSettingsGiveTheStartValues() {
        QFETCH(bool, emptyFile);
        QFETCH(QLocale, locale);
        QFETCH(QString, overVoltage);
        QTemporaryDir dir;
        const QString path = dir.filePath("Veltrano.conf");
        // Opening write-only creates an empty file; the temporary QFile closes it at once.
        if (emptyFile)
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        QLocale::setDefault(locale);
        // Restores the Dutch default on every way out, including a failed check that returns
        // early.
        const auto restoreLocale =
            qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); });
        Session s(path);
        Shown expected = startValues();
        expected["Filters/overVoltage"] = overVoltage;
        compareShown(s.shown(), expected);
        QCOMPARE(s.seams.messages, QStringList());
        // Nothing was read at all, neither usable nor unusable.
        QCOMPARE(s.settings.stored().usable + s.settings.stored().unusable, 0);
        // Reading did not create a file where none was, and left the empty one in place.
        QCOMPARE(QFile::exists(path), emptyFile);

        // The start values, remembered, come back as they are.
        s.main().close();
        // The start values written on close are read back unchanged, with nothing counted
        // unusable.
        Session next(path);
        compareShown(next.shown(), expected);
        QCOMPARE(next.settings.stored().unusable, 0);
    }

    // A limit text is taken when the key checks of this start would let it be typed.
    void separatorOfThisStart() {
        QTemporaryDir dir;
        QSettings store(dir.filePath("Veltrano.conf"), QSettings::IniFormat);
        RememberedChoices remembered;
        remembered.filters.filterText(FilterField::OverVoltage) = "28,8";
        remembered.filters.filterText(FilterField::OverTemperature) = "45";
        writeChoices(store, remembered);
        // Under the Dutch locale the comma text is taken as stored.
        const StoredChoices comma = readChoices(store, QLocale(QLocale::Dutch));
        QCOMPARE(comma.choices.filters.filterText(FilterField::OverVoltage), QString("28,8"));
        const StoredChoices point = readChoices(store, QLocale(QLocale::English));
        // Under English "28,8" could not be typed, so the start value comes, written with a point;
        // "45" has no separator and is taken in both.
        QCOMPARE(point.choices.filters.filterText(FilterField::OverVoltage), QString("12.6"));
        QCOMPARE(point.choices.filters.filterText(FilterField::OverTemperature), QString("45"));
    }

    // A window partly off the screens comes back wholly on the one it overlaps most.
    void windowPlacedOnTheScreen_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");
        // The rows are built from the primary screen's free area, so the expected places hold on
        // any screen size.
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint o = free.topLeft();
        QTest::newRow("inside") << QRect(o + QPoint(10, 20), QSize(300, 200))
                                << QRect(o + QPoint(10, 20), QSize(300, 200));
        // QRect::topRight() is the last column, so the stored window starts 99 pixels inside and
        // sticks out 201; placed, it starts 299 inside and its last column meets the screen's.
        QTest::newRow("over the right edge")
            << QRect(free.topRight() + QPoint(-99, 20), QSize(300, 200))
            << QRect(free.topRight() + QPoint(-299, 20), QSize(300, 200));
        QTest::newRow("above the top") << QRect(o + QPoint(10, -150), QSize(300, 200))
                                       << QRect(o + QPoint(10, 0), QSize(300, 200));
        QTest::newRow("larger than the screen")
            << QRect(o - QPoint(50, 50), free.size() * 2) << free;
        QTest::newRow("just beside the screen")
            << QRect(free.topRight() + QPoint(1, 0), QSize(300, 200)) << QRect();
    }

    void windowPlacedOnTheScreen() {
        QFETCH(QRect, stored);
        QFETCH(QRect, placed);
        QTemporaryDir dir;
        QSettings store(dir.filePath("Veltrano.conf"), QSettings::IniFormat);
        store.setValue("MainWindow/geometry", stored);
        // Geometry reading does not depend on the locale; the default, Dutch here, is passed.
        QCOMPARE(readChoices(store, QLocale()).choices.normalGeometry, placed);
    }

    // The folder every file dialog starts in.
    void dialogFolder() {
        QTemporaryDir dir;
        const QString first = QDir(dir.path()).filePath("eerste");
        const QString second = QDir(dir.path()).filePath("tweede");
        QVERIFY(QDir().mkdir(first) && QDir().mkdir(second));
        DialogFolder folder;
        // Nothing chosen yet: an empty start folder.
        QCOMPARE(folder.start(), QString());
        folder.chosen(QDir(first).filePath("meting.img"));
        QCOMPARE(folder.start(), first);
        // An empty path means a cancelled dialog and leaves the folder as it was.
        folder.chosen(QString()); // cancelled
        QCOMPARE(folder.start(), first);
        folder.chosen(QDir(second).filePath("rapport.pdf"));
        QCOMPARE(folder.start(), second);
        // Once the remembered folder is gone, start() is empty again rather than a missing folder.
        QVERIFY(QDir(second).removeRecursively());
        QCOMPARE(folder.start(), QString());
        folder.chosen("relatief.img");
        // A relative file name resolves against the current directory.
        QCOMPARE(folder.start(), QDir::currentPath());
    }

    // The program's own store is the user's native settings file, here under the test
    // location.
    void userStore() {
        const std::unique_ptr<QSettings> store = UserSettings::userStore();
        QCOMPARE(store->format(), QSettings::NativeFormat);
        QCOMPARE(store->scope(), QSettings::UserScope);
        QCOMPARE(store->organizationName(), QString("Veltrano"));
        QCOMPARE(store->applicationName(), QString("Veltrano"));
        // Test mode, switched on in initMain, places the store under the test location.
        QVERIFY(store->fileName().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
        // Never the user's own configuration folder.
        QVERIFY(!store->fileName().startsWith(QDir::homePath() + "/.config/"));
    }
};

// QTEST_MAIN calls TestSettings::initMain before the application is built, so test mode is on
// before any store is opened.
QTEST_MAIN(TestSettings)
#include "scriptedseams.h"
#include "tst_settings.moc"
