/*
 * Qt Test suite that drives the main window through a WindowFixture and checks what it shows.
 * ImageBuilder makes recording images, the window opens and processes them, and the report, chart
 * and result are compared with coreResult computed from the same image and the settings the window
 * reads back. The link's side of a download or erase is played by linkStep, which calls the
 * adapter and receiver directly, and receive, which feeds bytes as if they came from a device. A
 * run can be held with hold() so that clicks land while it is in progress. Any test that holds a
 * run calls release() and waitForRun() before it ends. initTestCase sets the Dutch locale, so
 * every fixture shows decimal commas unless a test switches the locale around one construction.
 */
#include <cstring>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/windowtexts.h"
#include "chart/chartview.h"
#include "chart/navigationbox.h"
#include "demo.h"
#include "link/linktexts.h"
#include "paper/reportview.h"
#include "recording/timeunits.h"
#include "windowfixture.h"

// Registers ImageBuilder with the meta-type system so imageWithoutSummary_data can use it as a
// column type and imageWithoutSummary can QFETCH it.
Q_DECLARE_METATYPE(veltrano::ImageBuilder)

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// 100 s at 12 V, 400 s over the limit at 13 V with a hot spell gathered, then back to 12.2 V.
ImageBuilder smallRecording() {
    ImageBuilder b;
    b.recording(2, 1).temperature(20).voltage(12.0, 100);
    b.temperature(40).voltage(13.0, 400).temperature(21).voltage(12.2, 100);
    // done() closes the recording. brokenOffDownloadKeepsItsBytes removes the last four bytes
    // again and still expects 100 + 400 + 100 = 600 voltage samples.
    b.done();
    return b;
}

// A second recording whose bytes and report differ from smallRecording (250 voltage samples at -5
// degrees). It is used where a test must tell two images apart, as in openDuringRun and the "Data
// openen" rows.
ImageBuilder otherRecording() {
    ImageBuilder b;
    b.recording(3, 2).temperature(-5).voltage(11.0, 200).voltage(12.4, 50);
    b.done();
    return b;
}

// Checks the line count first, so the indexed loop stays in range. A line the model marks red must
// be shown pure red (255, 0, 0), and every other line must use the box palette's WindowText
// colour.
void compareReport(const QPlainTextEdit* box, const Report& model) {
    const QList<ShownLine> shown = shownLines(box);
    const auto& lines = model.lines();
    QCOMPARE(shown.size(), qsizetype(lines.size()));
    const QColor normal = box->palette().color(QPalette::WindowText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE(shown[qsizetype(i)].text, lines[i].text);
        QCOMPARE(shown[qsizetype(i)].colour, lines[i].red ? QColor(255, 0, 0) : normal);
    }
}

// The state of a freshly built window, as "name=value" in the form statesOf gives.
// controlStates_data rows list only differences from this list. "status=" stands for an empty
// status text, and every key a row changes must appear here.
const QStringList kStartStates{"Verbinden=zichtbaar",
                               "Verbreken=verborgen",
                               "Data ophalen=uit",
                               "Data verwerken=uit",
                               "Tijdeenheid=uit",
                               "Filter instellingen=uit",
                               "Filters toepassen=uit",
                               "Configuratiescherm=aan",
                               "Geheugen wissen=aan",
                               "Grafiek navigatie=uit",
                               "Voortgang ophalen=zichtbaar",
                               "Voortgang wissen=verborgen",
                               "Voortgang verwerken=verborgen",
                               "status="};

// A QMap iterates in key order, so both sides of the comparison in controlStates give their lines
// in the same order, and a failure shows the differing line as text.
QStringList asLines(const QMap<QString, QString>& states) {
    QStringList lines;
    for (auto it = states.begin(); it != states.end(); ++it)
        lines << it.key() + '=' + it.value();
    return lines;
}

// Enabled and visible state of the controls the program switches, plus the status text.
QMap<QString, QString> statesOf(const WindowFixture& w) {
    QMap<QString, QString> s;
    // isHidden reflects an explicit hide rather than whether the window itself is on screen, so
    // the visibility entries are meaningful even though most tests never show the window.
    const auto on = [](const QWidget* c) { return c->isEnabled() ? "aan" : "uit"; };
    const auto shown = [](const QWidget* c) { return c->isHidden() ? "verborgen" : "zichtbaar"; };
    s["Verbinden"] = shown(w.button("connectButton"));
    s["Verbreken"] = shown(w.button("disconnectButton"));
    s["Data ophalen"] = on(w.button("downloadButton"));
    s["Data verwerken"] = on(w.button("processButton"));
    s["Tijdeenheid"] = on(control(w.form, "timeUnitGroup"));
    s["Filter instellingen"] = on(control(w.form, "filterGroup"));
    s["Filters toepassen"] = on(w.button("applyFiltersButton"));
    s["Configuratiescherm"] = on(w.button("configurationButton"));
    s["Geheugen wissen"] = on(w.button("eraseButton"));
    s["Grafiek navigatie"] = on(control(w.form, "navigationGroup"));
    s["Voortgang ophalen"] = shown(w.bar("downloadBar"));
    s["Voortgang wissen"] = shown(w.bar("eraseBar"));
    s["Voortgang verwerken"] = shown(w.bar("processingBar"));
    s["status"] = w.status()->text();
    return s;
}

// True only when all six controls are enabled. Tests use it to confirm that the controls come back
// after a run that failed or found nothing.
bool processingControlsEnabled(const WindowFixture& w) {
    for (const char* name : {"processButton", "applyFiltersButton", "filterGroup", "timeUnitGroup",
                             "configurationButton", "openImageButton"})
        if (!control(w.form, name)->isEnabled())
            return false;
    return true;
}

// Hands the bytes to the link's receiver as one chunk, just as device input would arrive. A
// QByteArray built from a string literal leaves out the terminating NUL, so "DONE" passes exactly
// four bytes.
void receive(MainWindow& form, const QByteArray& bytes) {
    linkOf(form).receiver().receive(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    std::size_t(bytes.size()));
}

// Steps named in controlStates_data rows, stored as int in a QList<int> column. Cycle, ManyCycles,
// Open, Process and RunHeld are handled in controlStates itself. The rest go through linkStep,
// whose default case ignores the first five.
enum Step {
    Cycle,
    ManyCycles,
    Open,
    Process,
    RunHeld, // a run that stays in progress until the row is checked
    Connect,
    Disconnect,
    DownloadStart,
    Done,
    EraseStart,
    EraseEnd,
};

// The link's side of a download or erase without a device: the receiver and the window as
// the link drives them.
void linkStep(WindowFixture& w, Step step) {
    MainWindow& f = w.form;
    switch (step) {
    case Connect:
        // Shows the window as connected without opening a real link, which is what the "Verbinden"
        // rows rely on.
        w.adapter().showConnected();
        break;
    case Disconnect:
        linkOf(f).disconnectLogger();
        break;
    case DownloadStart:
        // The adapter is told first and the receiver then starts collecting bytes, so data passed
        // to receive afterwards lands in the download.
        w.adapter().downloadStarting();
        linkOf(f).receiver().startDownload();
        break;
    case Done:
        // The receiver accepts this end marker even outside a download, as the "DONE outside a
        // download" row expects.
        receive(f, "DONE");
        break;
    case EraseStart:
        w.adapter().eraseStarted(false);
        linkOf(f).receiver().awaitEraseAnswer(false);
        break;
    case EraseEnd:
        // The answer the receiver awaits after an erase. In the "wel received" row it ends the
        // erase and hides the erase bar again.
        receive(f, "wel ");
        break;
    default:
        break;
    }
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // A Dutch default locale makes number texts use a comma, so "12,6" is the valid over-voltage
    // text and "12.6" is the invalid one in badLimitText.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

    void startValues() {
        WindowFixture w;
        QCOMPARE(w.edit("overVoltageEdit")->text(), QString("12,6"));
        QCOMPARE(w.edit("underVoltageEdit")->text(), QString("12"));
        QCOMPARE(w.edit("voltageTimeFilterEdit")->text(), QString("5"));
        QCOMPARE(w.edit("overTemperatureEdit")->text(), QString("35"));
        QCOMPARE(w.edit("underTemperatureEdit")->text(), QString("0"));
        QCOMPARE(w.edit("temperatureTimeFilterEdit")->text(), QString("5"));
        QCOMPARE(control<QComboBox>(w.form, "voltageTimeFilterUnitList")->currentText(),
                 QString("minuten"));
        QCOMPARE(control<QComboBox>(w.form, "temperatureTimeFilterUnitList")->currentText(),
                 QString("minuten"));
        QCOMPARE(w.timeUnits()->checkedButton()->text(), QString("Minuten"));
        QCOMPARE(control<QDateTimeEdit>(w.form, "connectionPicker")->dateTime(),
                 QDateTime(QDate(2016, 7, 18), QTime(16, 30, 30)));
        QCOMPARE(control<QDateTimeEdit>(w.form, "disconnectionPicker")->dateTime(),
                 QDateTime(QDate(2016, 7, 18), QTime(8, 50, 25)));
        // The window's own background colour, read from its palette.
        QCOMPARE(w.form.palette().color(QPalette::Window), QColor(160, 160, 164));
        QVERIFY(w.reportBox()->isReadOnly());
        // The window's start values are the core's defaults.
        const ProcessingSettings start = ProcessingSettings::defaults();
        const ProcessingSettings shown = w.form.readSettings();
        QCOMPARE(shown.filterText(FilterField::OverVoltage),
                 start.filterText(FilterField::OverVoltage));
        QCOMPARE(shown.timeUnit, start.timeUnit);
        QCOMPARE(shown.periodStart, start.periodStart);

        // Only the construction of the second fixture runs under the US locale. The Dutch default
        // is restored at once so later tests and fixtures still see commas, while this window
        // keeps the point it was built with.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        WindowFixture point;
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        QCOMPARE(point.edit("overVoltageEdit")->text(), QString("12.6"));
    }

    // The full demo recording, opened and processed through the window, shows the core's
    // report line for line with its colours.
    void reportMatchesTheCore() {
        WindowFixture w;
        const ImageBuilder demo = demoRecording();
        w.open(demo);
        w.process();
        // The expected result comes from the same image and the settings the window reads back, so
        // any difference comes from the window's display, not from different inputs.
        const ProcessingResult expected = coreResult(demo, w.form.readSettings());
        // Guards against a trivially short report: with more than ten events the line-by-line
        // comparison covers real content.
        QVERIFY(expected.eventCount > 10);
        compareReport(w.reportBox(), expected.report);
        QCOMPARE(w.status()->text(), QString("Data verwerkt"));
        QVERIFY(w.form.state().chartDrawn); // filled at the run's end
        QCOMPARE(w.result().samples.voltageSampleCount, expected.samples.voltageSampleCount);
        // A complete, closed recording with voltages raises no message. The bar check that follows
        // expects one step per started 85,000 words: 170,001 words read give (170,000 / 85,000) +
        // 1 = 3, and the value is capped at 100.
        QVERIFY(w.seams.messages.isEmpty());
        // The bar advanced once per 85,000 words read.
        QCOMPARE(w.bar("processingBar")->value(),
                 int(std::min<std::size_t>(100, (expected.decode.wordsRead - 1) / 85'000 + 1)));
    }

    void reportBoxColoursAndTabs() {
        WindowFixture w;
        Report report;
        // replace(0, ...) sets the first line of an empty report, and the following appends add
        // lines after it.
        report.replace(0, "Periode");
        report.append(QString());
        report.append("Calamiteit nummer\t1");
        // The lines appended while red is on are expected red, including the empty one, and
        // compareReport checks them against the model's own flags.
        report.setRed(true);
        report.append("Gemiddelde overspanning\t13 Volt");
        report.append(QString()); // an empty red line keeps its colour too
        report.setRed(false);
        report.append("Gemiddelde temperatuur\t20 °C");
        showReport(w.reportBox(), report);
        compareReport(w.reportBox(), report);
        // Showing a second report replaces the first completely.
        Report shorter;
        // An empty report must leave the box empty too, with no lines left over from the longer
        // report.
        showReport(w.reportBox(), shorter);
        compareReport(w.reportBox(), shorter);
        // The replaced document goes on a later turn, but it goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.reportBox()->findChildren<QTextDocument*>().size(), qsizetype(1));

        const QFontMetricsF metrics(w.reportBox()->font());
        // The tab stop is 170 / 4 = 42.5 average character widths in the box's own font, which
        // lines up the tab-separated values in the report.
        QCOMPARE(w.reportBox()->tabStopDistance(), 170 * metrics.averageCharWidth() / 4);
        QCOMPARE(w.reportBox()->font().pointSize(), 8);
    }

    void controlStates_data() {
        // Each row gives the steps in the order they run and the states that differ from
        // kStartStates afterwards.
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QStringList>("changes"); // differences from the start state

        QTest::newRow("creation") << QList<int>{} << QStringList{};
        QTest::newRow("first update cycle hides the download bar")
            << QList<int>{Cycle} << QStringList{"Voortgang ophalen=verborgen"};
        QTest::newRow("image file opened")
            << QList<int>{Cycle, Open}
            << QStringList{"Voortgang ophalen=verborgen", "Data verwerken=aan",
                           "status=Data klaar voor verwerken"};
        // One full run first, then a second run held open. The navigation and status left by the
        // first run stay, while the processing controls, configuration and erase stay off during
        // the held run.
        QTest::newRow("during processing")
            << QList<int>{Cycle, Open, Connect, Process, RunHeld}
            << QStringList{"Voortgang ophalen=verborgen", "Verbinden=verborgen",
                           "Verbreken=zichtbaar",         "Configuratiescherm=uit",
                           "Geheugen wissen=uit",         "Voortgang verwerken=zichtbaar",
                           "Grafiek navigatie=aan",       "status=Data verwerkt"};
        // The connection arrives while a run is held: Verbinden and Verbreken swap, but "Data
        // ophalen" is not listed and so stays off until the run ends.
        QTest::newRow("connected during processing keeps Data ophalen off")
            << QList<int>{Cycle, Open, RunHeld, Connect}
            << QStringList{"Voortgang ophalen=verborgen", "Verbinden=verborgen",
                           "Verbreken=zichtbaar",         "Configuratiescherm=uit",
                           "Geheugen wissen=uit",         "Voortgang verwerken=zichtbaar",
                           "status=QLO verbonden"};
        // The run's end fills the chart: "Grafiek navigatie" is usable at once.
        const QStringList processed{
            "Voortgang ophalen=verborgen", "Data verwerken=aan",    "Tijdeenheid=aan",
            "Filter instellingen=aan",     "Filters toepassen=aan", "Voortgang verwerken=zichtbaar",
            "Grafiek navigatie=aan",       "status=Data verwerkt"};
        // Without a connection, "Data ophalen" stays off after a run.
        QTest::newRow("end of processing, not connected")
            << QList<int>{Cycle, Open, Process} << processed;
        QTest::newRow("end of processing, connected")
            << QList<int>{Cycle, Open, Connect, Process}
            << processed +
                   QStringList{"Verbinden=verborgen", "Verbreken=zichtbaar", "Data ophalen=aan"};
        // 120 cycles are enough for any bar to end hidden: it gains one per cycle up to 100, at
        // most 100 cycles from 0, and hides on the cycle after that.
        QTest::newRow("processing bar runs out")
            << QList<int>{Cycle, Open, Process, ManyCycles}
            << processed + QStringList{"Voortgang verwerken=verborgen"};
        QTest::newRow("Verbinden")
            << QList<int>{Cycle, Connect}
            << QStringList{"Voortgang ophalen=verborgen", "Verbinden=verborgen",
                           "Verbreken=zichtbaar", "Data ophalen=aan", "status=QLO verbonden"};
        QTest::newRow("Verbreken")
            << QList<int>{Cycle, Connect, Disconnect}
            << QStringList{"Voortgang ophalen=verborgen", "status=QLO niet verbonden"};
        // "Voortgang ophalen" is missing here, so the download bar is expected visible again
        // although the first Cycle hid it. "Data ophalen" is back off while the download runs.
        const QStringList downloading{"Verbinden=verborgen", "Verbreken=zichtbaar",
                                      "Geheugen wissen=uit", "status=QLO verbonden"};
        QTest::newRow("Data ophalen") << QList<int>{Cycle, Connect, DownloadStart} << downloading;
        QTest::newRow("updater keeps the download bar during a download")
            << QList<int>{Cycle, Connect, DownloadStart, ManyCycles} << downloading;
        const QStringList afterDownload{"Data verwerken=aan", "Tijdeenheid=aan",
                                        "Filter instellingen=aan", "Filters toepassen=aan"};
        QTest::newRow("DONE") << QList<int>{Cycle, Connect, DownloadStart, Done}
                              << afterDownload + QStringList{"Verbinden=verborgen",
                                                             "Verbreken=zichtbaar",
                                                             "Data ophalen=aan",
                                                             "status=Data klaar voor verwerken"};
        // A "DONE" with no download in progress still makes the bytes ready for processing, but it
        // neither connects nor touches the download bar.
        QTest::newRow("DONE outside a download")
            << QList<int>{Cycle, Done}
            << afterDownload +
                   QStringList{"Voortgang ophalen=verborgen", "status=Data klaar voor verwerken"};
        // The download ends there: its bar stays hidden and the bytes can be processed.
        const QStringList brokenOff =
            afterDownload + QStringList{"Voortgang ophalen=verborgen", "status=QLO niet verbonden"};
        QTest::newRow("Verbreken during a download")
            << QList<int>{Cycle, Connect, DownloadStart, Disconnect} << brokenOff;
        QTest::newRow("Verbreken during a download, cycles after")
            << QList<int>{Cycle, Connect, DownloadStart, Disconnect, ManyCycles} << brokenOff;
        // Erasing is started here without a connection step, and the erase bar and the disabled
        // erase button are the only changes besides the hidden download bar.
        QTest::newRow("erase sent")
            << QList<int>{Cycle, EraseStart}
            << QStringList{"Voortgang ophalen=verborgen", "Voortgang wissen=zichtbaar",
                           "Geheugen wissen=uit"};
        QTest::newRow("no download while the logger erases")
            << QList<int>{Cycle, Connect, EraseStart}
            << QStringList{"Voortgang ophalen=verborgen", "Verbinden=verborgen",
                           "Verbreken=zichtbaar",         "Voortgang wissen=zichtbaar",
                           "Geheugen wissen=uit",         "status=QLO verbonden"};
        QTest::newRow("wel received") << QList<int>{Cycle, EraseStart, EraseEnd}
                                      << QStringList{"Voortgang ophalen=verborgen"};
        QTest::newRow("Verbreken during an erase")
            << QList<int>{Cycle, Connect, EraseStart, Disconnect}
            << QStringList{"Voortgang ophalen=verborgen", "status=QLO niet verbonden"};
        // The held run has not finished, so the status still shows the text from opening the
        // image.
        QTest::newRow("processing while the logger erases")
            << QList<int>{Cycle, Open, EraseStart, RunHeld}
            << QStringList{"Voortgang ophalen=verborgen",   "Voortgang wissen=zichtbaar",
                           "Geheugen wissen=uit",           "Configuratiescherm=uit",
                           "Voortgang verwerken=zichtbaar", "status=Data klaar voor verwerken"};
    }

    void controlStates() {
        QFETCH(QList<int>, steps);
        QFETCH(QStringList, changes);
        WindowFixture w;
        QMap<QString, QString> expected;
        for (const QString& c : kStartStates)
            expected[c.section('=', 0, 0)] = c.section('=', 1);
        for (const QString& c : changes) {
            const auto parts = c.split('=');
            // A change naming a key that is not in kStartStates fails here with that entry in the
            // message, instead of showing up as an extra line in the final comparison.
            QVERIFY2(expected.contains(parts[0]), qPrintable(c));
            expected[parts[0]] = parts[1];
        }
        for (int step : steps) {
            switch (Step(step)) {
            case Cycle:
                w.bars.step();
                break;
            case ManyCycles:
                for (int i = 0; i < 120; ++i)
                    w.bars.step();
                break;
            case Open:
                w.open(smallRecording());
                break;
            case Process:
                w.process();
                break;
            case RunHeld:
                // hold() makes the next run wait, and the QVERIFY confirms that the click really
                // started one.
                w.hold();
                QTest::mouseClick(w.button("processButton"), Qt::LeftButton);
                QVERIFY(w.form.isProcessing());
                break;
            default:
                linkStep(w, Step(step));
            }
        }
        // Compared as sorted text lines, so a failure lists the differing control by name.
        QCOMPARE(asLines(statesOf(w)), asLines(expected));
        // Ends any run a RunHeld step left open before the fixture goes out of scope.
        w.release();
        w.waitForRun();
    }

    // One update cycle: a finished bar runs up to 100 and then hides; a running one shows.
    void progressCycle_data() {
        // Per row: which bar is tested, whether its work is running, and its value and hidden flag
        // before and after one cycle of w.bars.
        QTest::addColumn<bool>("downloadBar");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("valueAfter");
        QTest::addColumn<bool>("hiddenAfter");
        for (bool download : {false, true}) {
            const char* bar = download ? "download" : "processing";
            // A finished bar at 100 keeps 100 and hides.
            QTest::addRow("%s finished at 100", bar)
                << download << false << 100 << false << 100 << true;
            // A finished bar below 100 gains one per cycle and stays shown: 40 becomes 41.
            QTest::addRow("%s finished below 100", bar)
                << download << false << 40 << false << 41 << false;
            // A finished bar that is hidden still advances, 99 to 100, and stays hidden.
            QTest::addRow("%s finished, hidden", bar)
                << download << false << 99 << true << 100 << true;
            // While its work runs, a bar is shown and its value is left alone.
            QTest::addRow("%s running", bar) << download << true << 40 << true << 40 << false;
        }
    }

    void progressCycle() {
        QFETCH(bool, downloadBar);
        QFETCH(bool, running);
        QFETCH(int, value);
        QFETCH(bool, hidden);
        QFETCH(int, valueAfter);
        QFETCH(bool, hiddenAfter);
        WindowFixture w;
        // A running download bar needs only the link's download start. A running processing bar
        // needs an opened image and a held run.
        if (running && downloadBar) {
            linkStep(w, DownloadStart);
        } else if (running) {
            w.open(smallRecording());
            w.hold();
            QTest::mouseClick(w.button("processButton"), Qt::LeftButton);
        }
        QProgressBar* bar = w.bar(downloadBar ? "downloadBar" : "processingBar");
        QProgressBar* other = w.bar(downloadBar ? "processingBar" : "downloadBar");
        bar->setValue(value);
        bar->setHidden(hidden);
        // The other bar's work is idle in every row, so one cycle moves it from 50 to 51
        // regardless of what the tested bar does.
        other->setValue(50);
        other->show();
        w.bars.step();
        QCOMPARE(bar->value(), valueAfter);
        QCOMPARE(bar->isHidden(), hiddenAfter);
        QCOMPARE(other->value(), 51); // the other bar follows its own work
        w.release();
        w.waitForRun();
    }

    void triggersProcess_data() {
        QTest::addColumn<QString>("trigger");
        // The time-unit button id the settings must hold after the triggered run. Seconden is
        // button 0 and Uren button 2, and the other triggers leave kInitialTimeUnit.
        QTest::addColumn<int>("timeUnit");
        QTest::newRow("Data verwerken") << "Data verwerken" << kInitialTimeUnit;
        QTest::newRow("Filters toepassen") << "Filters toepassen" << kInitialTimeUnit;
        QTest::newRow("Tijdeenheid Seconden") << "Seconden" << 0;
        QTest::newRow("Tijdeenheid Uren") << "Uren" << 2;
        QTest::newRow("Enter in Overspanning") << "overVoltageEdit" << kInitialTimeUnit;
    }

    // After a first run every trigger runs again with what the controls hold then.
    void triggersProcess() {
        QFETCH(QString, trigger);
        QFETCH(int, timeUnit);
        WindowFixture w;
        const ImageBuilder image = smallRecording();
        w.open(image);
        w.process();
        // Changing a limit after the first run makes the second report differ, so the comparison
        // shows the second run really used the current controls.
        w.edit("underVoltageEdit")->setText("12,1"); // the second run differs from the first
        // Attached after the first run, so the spy counts only the run the trigger starts.
        QSignalSpy finished(&w.form, &MainWindow::runEnded);
        if (trigger == "Data verwerken")
            QTest::mouseClick(w.button("processButton"), Qt::LeftButton);
        else if (trigger == "Filters toepassen")
            QTest::mouseClick(w.button("applyFiltersButton"), Qt::LeftButton);
        else if (trigger == "overVoltageEdit")
            QTest::keyClick(w.edit("overVoltageEdit"), Qt::Key_Return);
        else
            QTest::mouseClick(w.timeUnits()->button(timeUnit), Qt::LeftButton);
        QVERIFY(w.form.isProcessing());
        w.waitForRun();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(w.form.readSettings().timeUnit, timeUnit);
        const ProcessingResult expected = coreResult(image, w.form.readSettings());
        // secondsPerUnit shows that the time unit chosen by the trigger reached the run.
        QCOMPARE(w.result().secondsPerUnit, expected.secondsPerUnit);
        compareReport(w.reportBox(), expected.report);
        // The Return key started the run without changing the edit's text.
        QCOMPARE(w.edit("overVoltageEdit")->text(), QString("12,6")); // Enter is not typed
    }

    void enterElsewhereDoesNothing_data() {
        QTest::addColumn<QString>("edit");
        // Every limit edit except overVoltageEdit. Only that one reacts to Enter, as
        // triggersProcess shows.
        for (const char* name : {"underVoltageEdit", "voltageTimeFilterEdit", "overTemperatureEdit",
                                 "underTemperatureEdit", "temperatureTimeFilterEdit"})
            QTest::newRow(name) << QString(name);
    }

    void enterElsewhereDoesNothing() {
        QFETCH(QString, edit);
        WindowFixture w;
        w.open(smallRecording());
        w.process();
        auto* target = w.form.findChild<QLineEdit*>(edit);
        QVERIFY(target);
        const QString before = target->text();
        // Both the main Return key and the keypad Enter are tried.
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!w.form.isProcessing());
        QCOMPARE(target->text(), before);
    }

    void badLimitText_data() {
        // field is a label's exact text in the filter group, and text is a value the core rejects
        // under the Dutch locale: a point instead of a comma, a lone minus, an empty time filter
        // and two separators.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("over-voltage with a point") << "Overspanning"
                                                   << "12.6";
        QTest::newRow("minus only") << "Onderspanning"
                                    << "-";
        QTest::newRow("empty time filter") << "Tijdfilter temperatuur"
                                           << "";
        QTest::newRow("two separators") << "Temperatuur bovengrens"
                                        << "3,5,1";
    }

    // The message names the problem, nothing runs, and every control stays usable.
    void badLimitText() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        WindowFixture w;
        w.open(smallRecording());
        w.process();
        const QString reportBefore = w.reportBox()->toPlainText();
        QLineEdit* edit = nullptr;
        // The edit is found through the label's buddy, so a field that matches no label leaves
        // edit null and fails the QVERIFY below.
        for (QLabel* label : control(w.form, "filterGroup")->findChildren<QLabel*>())
            if (label->text() == field)
                edit = qobject_cast<QLineEdit*>(label->buddy());
        QVERIFY(edit);
        edit->setText(text); // pasted through the context menu: the key checks do not see it
        QTest::mouseClick(w.button("applyFiltersButton"), Qt::LeftButton);

        Limits limits;
        // The core reading the same settings must fail, and its message is the one the window must
        // have shown, exactly once.
        const auto error = readLimits(w.form.readSettings(), limits);
        QVERIFY(error);
        QCOMPARE(w.seams.messages, QStringList{error->message});
        QVERIFY(error->message.contains(field));
        QVERIFY(!w.form.isProcessing());
        // The failed click neither started a run nor touched the previous report.
        QCOMPARE(w.reportBox()->toPlainText(), reportBefore);
        QVERIFY(processingControlsEnabled(w));
        // Mended, the same button works again.
        edit->setText("5");
        QTest::mouseClick(w.button("applyFiltersButton"), Qt::LeftButton);
        QVERIFY(w.form.isProcessing());
        w.waitForRun();
        // Still one message: the mended run added none.
        QCOMPARE(w.seams.messages.size(), qsizetype(1));
    }

    // "DONE" gives two summaries; without voltages each shows "Geen metingen".
    void geenMetingenForEachSummary() {
        WindowFixture w;
        ImageBuilder b;
        // Only temperatures are recorded, with no voltage samples at all.
        b.recording(2, 1).temperature(20, 3).done();
        w.open(b);
        w.process();
        // One "Geen metingen" per summary, and the run still ends normally with "Data verwerkt".
        QCOMPARE(w.seams.messages, QStringList({"Geen metingen", "Geen metingen"}));
        QCOMPARE(w.status()->text(), QString("Data verwerkt"));
        QVERIFY(w.button("processButton")->isEnabled());
    }

    void imageWithoutSummary_data() {
        QTest::addColumn<ImageBuilder>("image");
        QTest::addColumn<QString>("message");
        ImageBuilder empty;
        // Two zero bytes, with no recording and no done().
        empty.bytes({0, 0}); // all zero, like a fresh buffer
        QTest::newRow("empty buffer") << empty << windowtext::NoRecording();
        ImageBuilder erased;
        // 4096 bytes of 0xFF followed by done().
        erased.bytes(std::vector<std::uint8_t>(4096, 0xFF)).done();
        QTest::newRow("erased logger") << erased << windowtext::NoRecording();
    }

    // No summary ran: the run still ends, the controls come back, and the user is told.
    void imageWithoutSummary() {
        QFETCH(ImageBuilder, image);
        QFETCH(QString, message);
        WindowFixture w;
        w.open(image);
        w.process();
        QCOMPARE(w.seams.messages, QStringList{message});
        // Nothing is drawn, and the status goes back to the text of an opened image rather than
        // "Data verwerkt".
        QVERIFY(!w.form.state().chartDrawn);
        QCOMPARE(w.status()->text(), QString("Data klaar voor verwerken"));
        QVERIFY(processingControlsEnabled(w));
        QVERIFY(!w.button("downloadButton")->isEnabled()); // not connected
    }

    // A recording without its end (a download broken off, a logger still recording) is
    // shown as far as it goes: chart, navigation and "Data verwerkt"; only the summary is
    // missing, and events still open at the cut are not reported.
    void cutOffRecordingIsShown() {
        ImageBuilder cut;
        // No done(): 50 + 30 = 80 voltage samples. The 14 V spell is above the 12,6 limit and
        // still open at the cut.
        cut.recording(2, 1).temperature(20).voltage(12.0, 50).voltage(14.0, 30);
        WindowFixture w;
        w.open(cut);
        w.process();
        QCOMPARE(w.seams.messages, QStringList{windowtext::RecordingNotClosed()});
        QVERIFY(w.form.state().chartDrawn);
        QCOMPARE(w.status()->text(), QString("Data verwerkt"));
        QVERIFY(w.form.navigation()->isEnabled());
        const ProcessingResult* r = w.form.result();
        QVERIFY(r && r->cutOff && !r->completed);
        QCOMPARE(r->samples.voltageSampleCount, 80);
        QCOMPARE(r->eventCount, 0); // the over-voltage was still open
        // The chart's voltage envelope holds one entry per sample, 80 here.
        QCOMPARE(w.form.chart()->envelope(ChartView::Voltage).size(), std::size_t(80));
        const FullView& f = w.form.chart()->fullView();
        // As an end word would set them: two volts around the samples.
        QCOMPARE(f.voltageMin, r->stats.voltage.min - 2);
        QCOMPARE(f.voltageMax, r->stats.voltage.max + 2);
        // The samples reach 12 V and 14 V, so the full view spans about 10 to 16 volts.
        QVERIFY(r->stats.voltage.min < 12.01 && r->stats.voltage.max > 13.99);
        QVERIFY(!w.reportBox()->toPlainText().contains("Gemiddelde spanning"));
    }

    // An image opened while a run decodes waits for the run's end: the report is the old
    // image's alone, and the new image is there for the next run.
    void openDuringRun() {
        WindowFixture w;
        const ImageBuilder first = smallRecording();
        const ImageBuilder second = otherRecording();
        w.open(first);
        w.hold();
        QTest::mouseClick(w.button("processButton"), Qt::LeftButton);
        // Opening a second image while the run is held is accepted, but the image bytes are not
        // replaced yet.
        w.open(second, "second.img");
        QVERIFY(w.seams.openAnswers.isEmpty());
        // Waiting for its turn, the file has not touched the image yet.
        QVERIFY(std::equal(first.data().begin(), first.data().end(), w.form.image().data()));
        w.release();
        w.waitForRun();
        // The finished report belongs to the first image alone.
        compareReport(w.reportBox(), coreResult(first, w.form.readSettings()).report);
        // The queued image is now loaded and waiting, so the status is the one for an image ready
        // to process.
        QCOMPARE(w.status()->text(), QString("Data klaar voor verwerken"));
        QVERIFY(std::equal(second.data().begin(), second.data().end(), w.form.image().data()));

        // A normal run now processes the second image, and no message appears for either image.
        w.process();
        compareReport(w.reportBox(), coreResult(second, w.form.readSettings()).report);
        QVERIFY(w.seams.messages.isEmpty());
    }

    // Closed while a run decodes: the run is cancelled and ends quietly.
    void closingDuringRun() {
        WindowFixture w;
        ImageBuilder b;
        b.recording(2, 1).temperature(20, 3).done(); // would show "Geen metingen" twice
        w.open(b);
        w.hold();
        QTest::mouseClick(w.button("processButton"), Qt::LeftButton);
        // The spy is attached after the held run starts, so it counts only the close.
        QSignalSpy closed(&w.form, &MainWindow::closed);
        w.form.close();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w.form.isProcessing());
        // After the close nothing is processing and no bar keeps running.
        QVERIFY(!w.bars.running());
        // Gives posted work time to arrive. The cancelled run must not show the two "Geen
        // metingen" messages this image would give.
        QTest::qWait(20);
        QVERIFY(w.seams.messages.isEmpty());
    }

    // The progress bars float over the chart.
    void barsOverTheChart() {
        WindowFixture w;
        const QObjectList& stack = control(w.form, "chartArea")->children();
        // A widget's children list follows the stacking order, with later siblings painted on top,
        // so the processing bar's container has to come after the chart.
        QVERIFY(stack.indexOf(w.bar("processingBar")->parentWidget()) >
                stack.indexOf(control(w.form, "chart")));
    }

    // Whatever reaches the window during a run, a second run never starts inside it.
    void noNestedRun() {
        WindowFixture w;
        w.open(smallRecording());
        w.process();
        QSignalSpy finished(&w.form, &MainWindow::runEnded);
        w.hold();
        QTest::mouseClick(w.button("processButton"), Qt::LeftButton);
        // A direct process() call, the apply button, Enter in the over-voltage edit and a
        // time-unit click all arrive while the run is held.
        w.form.process();
        QTest::mouseClick(w.button("applyFiltersButton"), Qt::LeftButton);
        QTest::keyClick(w.edit("overVoltageEdit"), Qt::Key_Return);
        QTest::mouseClick(w.timeUnits()->button(0), Qt::LeftButton);
        w.release();
        w.waitForRun();
        // The extra wait catches a run queued during the held one, which would make the spy count
        // two.
        QTest::qWait(20);
        QCOMPARE(finished.size(), 1);
        // The time-unit group is disabled during a run (as controlStates expects), so the click
        // left the unit unchanged.
        QCOMPARE(w.form.readSettings().timeUnit, kInitialTimeUnit);
    }

    // Broken off half-way, the bytes that came are the image: they process and save.
    void brokenOffDownloadKeepsItsBytes() {
        WindowFixture w;
        const ImageBuilder image = smallRecording();
        std::vector<std::uint8_t> bytes = image.data();
        // The last four bytes are dropped, so the receiver never sees the end of the download.
        bytes.resize(bytes.size() - 4); // no "DONE" yet
        linkStep(w, Connect);
        linkStep(w, DownloadStart);
        receive(w.form,
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        linkStep(w, Disconnect);
        // Breaking off the link reports how many bytes came, formatted with the current Dutch
        // locale.
        QCOMPARE(w.seams.messages,
                 QStringList{linktext::DownloadBrokenOff().arg(QLocale().toString(bytes.size()))});
        QVERIFY(std::equal(bytes.begin(), bytes.end(), w.form.image().data()));
        // The partial download counts as unsaved, like a complete one.
        QVERIFY(w.form.state().unsavedDownload);
        w.seams.messages.clear();
        w.process();
        QCOMPARE(w.seams.messages, QStringList{windowtext::RecordingNotClosed()});
        // The cut image still yields all 100 + 400 + 100 = 600 voltage samples, with a
        // RecordingNotClosed message.
        QCOMPARE(w.result().samples.voltageSampleCount, 600);
    }

    void openDuringDownloadIsRefused() {
        WindowFixture w;
        linkStep(w, Connect);
        linkStep(w, DownloadStart);
        // Three bytes arrive before the open attempt.
        receive(w.form, "abc");
        w.open(smallRecording());
        QCOMPARE(w.seams.messages, QStringList{windowtext::OpenDuringDownload()});
        // The image still starts with those three bytes followed by a zero byte, so the refused
        // open left it untouched.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(w.form.image().data()), 4),
                 QByteArray("abc\0", 4));
        // The download carries on after the refusal.
        QCOMPARE(w.form.state().link, LinkActivity::Downloading);
    }

    // An image downloaded and not saved yet is not thrown away without asking.
    void unsavedDownloadAsks_data() {
        // For each action there are three rows: Cancel on the question, Yes on the question, and
        // the image saved first, where no question is expected.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("saved");
        for (const char* action : {"close", "Data ophalen", "Data openen", "Geheugen wissen"}) {
            QTest::addRow("%s, Cancel", action) << action << false << false;
            QTest::addRow("%s, Yes", action) << action << true << false;
            QTest::addRow("%s, saved first", action) << action << true << true;
        }
    }

    void unsavedDownloadAsks() {
        QFETCH(QString, action);
        QFETCH(bool, yes);
        QFETCH(bool, saved);
        WindowFixture w;
        linkStep(w, Connect);
        linkStep(w, DownloadStart);
        // A complete download whose image starts with "bytes", which the final check looks for.
        receive(w.form, "bytes of a recordingDONE");
        QVERIFY(w.form.state().unsavedDownload);
        if (saved) {
            // The queued file name is the save dialog's answer, and saving clears the unsaved
            // flag.
            w.seams.saveAnswers << w.dir.filePath("saved.img");
            QTest::mouseClick(w.button("saveImageButton"), Qt::LeftButton);
            QVERIFY(!w.form.state().unsavedDownload);
        }
        const QString other = w.dir.filePath("other.img");
        if (action == "Data openen")
            QVERIFY(!otherRecording().save(other));
        // The answer given to every question the window asks during this row.
        w.seams.questionAnswer = yes;
        w.form.show();
        QSignalSpy closed(&w.form, &MainWindow::closed);
        if (action == "close") {
            w.form.close();
        } else if (action == "Data openen") {
            w.seams.openAnswers << other;
            QTest::mouseClick(w.button("openImageButton"), Qt::LeftButton);
        } else {
            QTest::mouseClick(w.button(action == "Data ophalen" ? "downloadButton" : "eraseButton"),
                              Qt::LeftButton);
        }
        const QString question = action == "Geheugen wissen" ? windowtext::EraseUnsaved()
                                                             : windowtext::DiscardDownload();
        // A saved image raises no discard question. Erasing asks its own question after the
        // unsaved one is answered Yes, or at once when the image was saved.
        QStringList asked = saved ? QStringList{} : QStringList{question};
        if (action == "Geheugen wissen" && (yes || saved))
            asked << linktext::EraseQuestion();
        QCOMPARE(w.seams.questions, asked);
        const bool went = yes || saved;
        // The window closes only when the discard was accepted or was not needed.
        if (action == "close")
            QCOMPARE(closed.size(), went ? 1 : 0);
        const bool replaced = went && action == "Data openen";
        // Only an accepted "Data openen" replaces the image, so its first five bytes are the other
        // recording's. Every other row keeps the downloaded "bytes".
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(w.form.image().data()), 5),
                 replaced
                     ? QByteArray(reinterpret_cast<const char*>(otherRecording().data().data()), 5)
                     : QByteArray("bytes"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
