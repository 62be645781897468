/*
 * Tests the main window's exports: which menus offer them and when, and that the CSV, range,
 * picture and report PDF files hold the finished run's data with the settings it ran with. It also
 * checks how failures, cancelling, closing and a run during an export leave the files on disk, and
 * what the Ctrl shortcuts press. Each test builds a WindowFixture, opens and processes a recording
 * (tenHours by default), queues save answers in the scripted seams, triggers an export and waits
 * for it. Expected CSV bytes come from writeCsv over coreResult with the same settings. Menus and
 * dialogs opened by synchronous calls are read and closed by timers that fire inside their event
 * loops.
 */
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <qcustomplot.h>

#include "app/chartarea.h"
#include "app/exportactions.h"
#include "app/printactions.h"
#include "app/resultcolumn.h"
#include "chart/chartpicture.h"
#include "chart/chartview.h"
#include "demo.h"
#include "pdftext.h"
#include "processingfixture.h"
#include "testfiles.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Ten hours in minutes, so that the whole recording's time axis counts in hundreds while the
// voltages and temperatures stay below 50: an over-voltage of ten minutes and a hot spell.
ImageBuilder tenHours(bool closed = true) {
    // The recording is normal for 300, over-voltage at 12.9 V for 10 and normal for 290, with 40
    // degrees for 3 and then back to 20. With closed false, done() is not called and the recording
    // is left without its end, which the "unclosed" row uses.
    ImageBuilder b = minuteRecording();
    b.voltage(12.3, 300).voltage(12.9, 10).temperature(40, 3).voltage(12.2, 290).temperature(20);
    if (closed)
        b.done();
    return b;
}

ExportActions& exportsOf(const MainWindow& form) {
    return *control<ExportActions>(form, "exportActions");
}

// An export's entry in the menus, by its text.
QAction* entryOf(const MainWindow& form, const QString& text) {
    // Searches the chart entries, then the report entries, by text. An unknown text aborts the
    // run.
    const ExportActions& x = exportsOf(form);
    for (QAction* entry : x.chartActions() + x.reportActions())
        if (entry->text() == text)
            return entry;
    qFatal("no entry %s", qPrintable(text));
}

QStringList textsOf(const QMenu& menu) {
    QStringList texts;
    for (const QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return texts;
}

QList<bool> enabledOf(const QList<QAction*>& actions) {
    QList<bool> on;
    for (const QAction* a : actions)
        on << a->isEnabled();
    return on;
}

// Whole numbers of 100 and more that a drawing shows: only the time axis of a long view
// writes them.
QList<int> largeNumbers(const QStringList& texts) {
    QList<int> numbers;
    for (const QString& t : texts) {
        bool ok = false;
        // The dot is removed because the Dutch locale writes it between thousands, so "1.200"
        // counts as 1200. Texts such as "12,6" fail toInt and are dropped.
        const int n = QString(t).remove(QChar('.')).toInt(&ok);
        if (ok && n >= 100)
            numbers << n;
    }
    return numbers;
}

QStringList svgTexts(const QByteArray& svg) {
    // The static expression is compiled once. It captures each <text> element's content, and
    // blanks are removed so "Spanning (V)" matches "Spanning(V)".
    static const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    QStringList texts;
    auto it = text.globalMatch(QString::fromUtf8(svg));
    while (it.hasNext())
        texts << withoutBlanks(it.next().captured(1));
    return texts;
}

// Closes whatever modal dialog opens while it lives.
class DialogCloser {
public:
    DialogCloser() {
        // The timer fires only while an event loop runs, such as inside a dialog's exec. Then it
        // records the dialog's class name and closes it.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                closed << dialog->metaObject()->className();
                dialog->close();
            }
        });
        timer_.start(20);
    }
    QStringList closed;

private:
    QTimer timer_;
};

enum class Export { Voltages, Temperatures, Events, PicturePng, PictureSvg, PicturePdf, ReportPdf };

// The three picture kinds share one call. The format comes from the extension of the chosen path,
// as pictureFormatFor shows below.
void trigger(ExportActions& x, Export e) {
    switch (e) {
    case Export::Voltages:
        return x.exportCsv(CsvExport::Voltage);
    case Export::Temperatures:
        return x.exportCsv(CsvExport::Temperature);
    case Export::Events:
        return x.exportCsv(CsvExport::Events);
    case Export::PicturePng:
    case Export::PictureSvg:
    case Export::PicturePdf:
        return x.saveChartPicture();
    case Export::ReportPdf:
        return x.saveReportPdf();
    }
}

} // namespace

// These declarations let both enums serve as QTest data columns.
Q_DECLARE_METATYPE(Export)
Q_DECLARE_METATYPE(veltrano::CsvExport)

class ExportActionsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A window with the recording processed and its chart drawn.
    static void processed(WindowFixture& w, const ImageBuilder& image = tenHours()) {
        w.open(image);
        w.process();
        w.bars.step();
    }

private slots:
    void initTestCase() {
        // The Dutch locale gives the messages, the decimal commas and the dotted thousands that
        // the checks expect.
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        // The shortcut test shows its window; closing it must not end later menus' loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The menus as a right click opens them.
    void rightClickOffersTheExports() {
        WindowFixture w;
        processed(w);
        // A 10 ms timer is started, then a context-menu event is sent to the widget's centre.
        // While the menu's exec loops, the timer copies the popup's texts and closes it, so
        // sendEvent returns with the texts filled. If no menu opens, the list stays empty.
        const auto offered = [](QWidget* target) {
            QStringList texts;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&texts] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    texts = textsOf(*menu);
                    menu->close();
                }
            });
            look.start(10);
            const QPoint spot = target->rect().center();
            QContextMenuEvent click(QContextMenuEvent::Mouse, spot, target->mapToGlobal(spot));
            QApplication::sendEvent(target, &click);
            return texts;
        };
        QCOMPARE(offered(w.form.chart()->plot()),
                 (QStringList{"Notitie toevoegen…", "Notitie over de meetlijnen…", "|",
                              exporttext::ChartPicture(), exporttext::VoltageCsv(),
                              exporttext::TemperatureCsv(), exporttext::RangeCsv()}));
        // The report box takes the event on its viewport. Our entries are the last ones, and
        // everything before them must equal the box's standard menu.
        const QStringList report = offered(w.reportBox()->viewport());
        const QStringList ours{"|", exporttext::EventsCsv(), exporttext::DaysCsv(),
                               exporttext::BandsCsv(), exporttext::ReportPdf()};
        QCOMPARE(report.mid(report.size() - ours.size()), ours);
        // The box's own entries come first: copy and select all.
        std::unique_ptr<QMenu> standard(w.reportBox()->createStandardContextMenu());
        QCOMPARE(report.first(report.size() - ours.size()), textsOf(*standard));
    }

    void offeredOnlyOnceARunHasFinished_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("offered");
        QTest::newRow("before the first run") << "start" << false;
        QTest::newRow("after a run") << "after" << true;
        QTest::newRow("during the next run") << "during" << false;
        QTest::newRow("after a run whose recording was cut off") << "unclosed" << true;
        QTest::newRow("after a run over an erased image") << "erased" << false;
    }
    void offeredOnlyOnceARunHasFinished() {
        QFETCH(QString, when);
        QFETCH(bool, offered);
        WindowFixture w;
        // "start" runs nothing, "unclosed" processes a recording without its end, and "erased"
        // processes an image of 4096 bytes that are all 0xFF.
        if (when == "unclosed") {
            w.open(tenHours(false));
            w.process();
        } else if (when == "erased") {
            ImageBuilder erased;
            erased.bytes(std::vector<std::uint8_t>(4096, 0xFF)).done();
            w.open(erased);
            w.process();
        } else if (when != "start") {
            processed(w);
        }
        if (when == "during") {
            // The held run keeps the window processing while the menus are read. release and
            // waitForRun at the end let it finish before the fixture is destroyed.
            w.hold();
            QTest::mouseClick(w.button("applyFiltersButton"), Qt::LeftButton);
            QVERIFY(w.form.isProcessing());
        }
        ExportActions& x = exportsOf(w.form);
        const std::unique_ptr<QMenu> chart = control<ChartArea>(w.form, "chartArea")->contextMenu();
        // The range needs the measuring lines, which are off here.
        // After the two note entries and their separator.
        QCOMPARE(enabledOf(chart->actions().mid(3)),
                 (QList<bool>{offered, offered, offered, false}));
        const std::unique_ptr<QMenu> report =
            control<ResultColumn>(w.form, "resultColumn")->reportMenu(QPoint());
        // The last four report entries are events, days, bands and the report PDF.
        QCOMPARE(enabledOf(report->actions().mid(report->actions().size() - 4)),
                 QList<bool>(4, offered));
        // The box's own entries stay usable.
        QVERIFY(report->actions().first()->isVisible());

        // An export that is not offered asks nothing and writes nothing.
        if (!offered) {
            // The calls skip the menus, so the disabled state alone is not what is being tested:
            // the exports themselves must ask for nothing.
            for (Export e : {Export::Voltages, Export::PicturePng, Export::ReportPdf})
                trigger(x, e);
            QCOMPARE(w.seams.saveRequests.size(), qsizetype(0));
        }
        w.release();
        w.waitForRun();
    }

    // The files hold what the finished run found, with the settings it ran with, also when
    // the controls have changed since.
    void csvOfTheFinishedRun_data() {
        QTest::addColumn<CsvExport>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("spanning") << CsvExport::Voltage << "Spanning exporteren (CSV)"
                                  << "spanning.csv";
        QTest::newRow("temperatuur") << CsvExport::Temperature << "Temperatuur exporteren (CSV)"
                                     << "temperatuur.csv";
        QTest::newRow("calamiteiten") << CsvExport::Events << "Calamiteiten exporteren (CSV)"
                                      << "calamiteiten.csv";
        QTest::newRow("dagen") << CsvExport::Days << "Per dag exporteren (CSV)"
                               << "dagen.csv";
        QTest::newRow("verdeling") << CsvExport::Bands << "Verdeling exporteren (CSV)"
                                   << "verdeling.csv";
    }
    void csvOfTheFinishedRun() {
        QFETCH(CsvExport, kind);
        QFETCH(QString, title);
        QFETCH(QString, name);
        WindowFixture w;
        processed(w);
        const ProcessingSettings ran = w.form.readSettings();
        QByteArray expected;
        {
            // The expected bytes come from processing the same image apart from the window, with
            // the settings read before the controls change.
            const ProcessingResult core = coreResult(tenHours(), ran);
            QBuffer buffer(&expected);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(!writeCsv(kind, core, ran, buffer));
        }
        // These changes come after the run, so the export must ignore them.
        w.edit("overVoltageEdit")->setText("13");
        w.edit("voltageTimeFilterEdit")->setText("1");
        control<QDateTimeEdit>(w.form, "connectionPicker")
            ->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));

        ExportActions& x = exportsOf(w.form);
        const QString path = w.dir.filePath(name);
        // The empty first answer stands for a cancelled dialog and must leave no file; the second
        // answer is the path for the real export.
        w.seams.saveAnswers << QString() << path;
        x.csvAction(kind)->trigger(); // cancelled
        QVERIFY(!QFile::exists(path));
        x.csvAction(kind)->trigger();
        w.waitForExport();
        QCOMPARE(w.seams.messages, QStringList());
        QCOMPARE(readFile(path), expected);

        // Both triggers asked for a file, and the last request's title, filter and suggested name
        // are checked.
        QCOMPARE(w.seams.saveRequests.size(), qsizetype(2));
        const SaveRequest& asked = w.seams.saveRequests.last();
        QCOMPARE(asked.title, title);
        QCOMPARE(asked.filters, QStringList{"CSV-bestand (*.csv)"});
        QCOMPARE(asked.suggestedName, name);
    }

    // The rows between the measuring lines, in either order, exactly as the full exports
    // have them; the temperatures beside the voltages.
    void rangeBetweenTheLines_data() {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("temperatureName");
        QTest::newRow("in order") << 60.0 << 180.5 << "bereik-spanning.csv"
                                  << "bereik-temperatuur.csv";
        QTest::newRow("swapped, a name without spanning") << 180.5 << 60.0 << "stuk.csv"
                                                          << "stuk-temperatuur.csv";
        QTest::newRow("nothing between") << 30.2 << 30.3 << "leeg-spanning.csv"
                                         << "leeg-temperatuur.csv";
    }
    void rangeBetweenTheLines() {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(QString, name);
        QFETCH(QString, temperatureName);
        WindowFixture w;
        processed(w);
        const ProcessingSettings ran = w.form.readSettings();
        const ProcessingResult core = coreResult(tenHours(), ran);
        // The full export's rows whose stored time lies between the lines.
        const auto expected = [&](CsvExport kind) {
            QByteArray all;
            QBuffer buffer(&all);
            buffer.open(QIODevice::WriteOnly);
            writeCsv(kind, core, ran, buffer);
            QList<QByteArray> lines = all.split('\n');
            QByteArray kept = lines.takeFirst() + '\n';
            const double low = std::min(first, second), high = std::max(first, second);
            for (const QByteArray& line : lines) {
                const double t = line.left(line.indexOf(';')).replace(',', '.').toDouble();
                if (!line.isEmpty() && t >= low && t <= high)
                    kept += line + '\n';
            }
            return kept;
        };

        ChartView* chart = w.form.chart();
        const auto* area = control<ChartArea>(w.form, "chartArea");
        // The range entry is the chart menu's last entry, and it stays off until the markers are
        // on and both lines are placed.
        QVERIFY(!area->contextMenu()->actions().last()->isEnabled());
        chart->markersCheckBox()->setChecked(true);
        chart->setMeasuringLine(1, first);
        chart->setMeasuringLine(2, second);
        QVERIFY(area->contextMenu()->actions().last()->isEnabled());
        const QString path = w.dir.filePath(name);
        w.seams.saveAnswers << path;
        entryOf(w.form, exporttext::RangeCsv())->trigger();
        w.waitForExport();
        QCOMPARE(w.seams.messages, QStringList());
        // The suggested name is always the voltage name. The temperature file is named after the
        // chosen file: "spanning" becomes "temperatuur", and without it "-temperatuur" is added,
        // so "stuk.csv" gives "stuk-temperatuur.csv".
        QCOMPARE(w.seams.saveRequests.last().suggestedName, QString("bereik-spanning.csv"));
        QCOMPARE(readFile(path), expected(CsvExport::Voltage));
        QCOMPARE(readFile(w.dir.filePath(temperatureName)), expected(CsvExport::Temperature));
    }

    // A temperatures' file already there is replaced only when the user says so; otherwise
    // neither file is written.
    void rangeAsksBeforeReplacingTheTemperatures() {
        WindowFixture w;
        processed(w);
        w.form.chart()->markersCheckBox()->setChecked(true);
        const QString path = w.dir.filePath("bereik-spanning.csv");
        const QString temperatures = w.dir.filePath("bereik-temperatuur.csv");
        QFile old(temperatures);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("oud") == 3);
        old.close();
        // The replace question is answered no. There is exactly one question, it names the
        // temperature file, and no export starts.
        w.seams.questionAnswer = false;
        w.seams.saveAnswers << path;
        entryOf(w.form, exporttext::RangeCsv())->trigger();
        QCOMPARE(w.seams.questions.size(), qsizetype(1));
        QVERIFY(w.seams.questions.first().contains("bereik-temperatuur.csv"));
        QVERIFY(!w.form.isExporting());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(readFile(temperatures), QByteArray("oud"));
    }

    // When the temperatures cannot be written, the voltages' old file stays as it was too.
    void rangeFailureKeepsBothFiles() {
        WindowFixture w;
        processed(w);
        w.form.chart()->markersCheckBox()->setChecked(true);
        const QString path = w.dir.filePath("bereik-spanning.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("oud") == 3);
        old.close();
        // A folder with the temperature file's name makes that write fail, and the voltage file
        // must then keep its old content.
        QVERIFY(QDir(w.dir.path()).mkdir("bereik-temperatuur.csv")); // a folder in the way
        w.seams.saveAnswers << path;
        entryOf(w.form, exporttext::RangeCsv())->trigger();
        w.waitForExport();
        QCOMPARE(w.seams.messages.size(), qsizetype(1));
        QVERIFY2(w.seams.messages.first().contains("bereik-temperatuur.csv"),
                 qPrintable(w.seams.messages.first()));
        QCOMPARE(readFile(path), QByteArray("oud"));
    }

    // The chart as it is shown: here its first minute, not the whole recording.
    void pictureOfTheCurrentView_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "grafiek.png";
        QTest::newRow("svg") << "grafiek.svg";
        QTest::newRow("pdf") << "grafiek.pdf";
        QTest::newRow("extension in capitals") << "GRAFIEK.SVG";
    }
    void pictureOfTheCurrentView() {
        QFETCH(QString, name);
        WindowFixture w;
        processed(w);
        ChartView* chart = w.form.chart();
        // The button shows the first minute, which is why the axis ends at 1.0.
        control<QPushButton>(w.form, "firstPageButton")->click();
        QCOMPARE(chart->bottomAxis().maximum(), 1.0);
        // The hidden series must be left out of the picture.
        chart->legendCheckBox(ChartView::UnderTemperatureLimit)->setChecked(false);

        const QString path = w.dir.filePath(name);
        w.seams.saveAnswers << path;
        entryOf(w.form, exporttext::ChartPicture())->trigger();
        w.waitForExport();
        QCOMPARE(w.seams.messages, QStringList());
        const SaveRequest& asked = w.seams.saveRequests.value(0);
        QCOMPARE(asked.title, QString("Grafiek opslaan als afbeelding"));
        QCOMPARE(asked.filters, (QStringList{"PNG-afbeelding (*.png)", "SVG-tekening (*.svg)",
                                             "PDF-document (*.pdf)"}));
        QCOMPARE(asked.suggestedName, QString("grafiek.png"));

        const QByteArray bytes = readFile(path);
        QStringList texts;
        // The format follows the path's extension in either case, which is why "GRAFIEK.SVG" still
        // gives SVG.
        switch (pictureFormatFor(path).value()) {
        case PictureFormat::Png: {
            QImage image;
            QVERIFY(image.loadFromData(bytes, "PNG"));
            // The PNG's size is the picture size times the chart's device pixel ratio.
            QCOMPARE(image.size(), pictureSize(*chart) * chart->devicePixelRatioF());
            return;
        }
        case PictureFormat::Svg:
            QVERIFY(bytes.contains("<svg"));
            texts = svgTexts(bytes);
            break;
        case PictureFormat::Pdf: {
            const PdfText pdf = readPdf(bytes);
            QCOMPARE(pdf.pages, 1);
            texts = pdf.shown;
            break;
        }
        }
        QVERIFY2(texts.contains("Spanning(V)"), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Overspanning"));
        QVERIFY(!texts.contains("Ondertemperatuur"));
        // No number of 100 or more appears, so only the first minute was drawn.
        QCOMPARE(largeNumbers(texts), QList<int>());
        // Drawing it leaves the view as it was.
        QCOMPARE(chart->bottomAxis().minimum(), 0.0);
        QCOMPARE(chart->bottomAxis().maximum(), 1.0);
    }

    void pictureWithAnotherExtension() {
        WindowFixture w;
        processed(w);
        const QString path = w.dir.filePath("grafiek.jpg");
        w.seams.saveAnswers << path;
        exportsOf(w.form).saveChartPicture();
        w.waitForExport();
        QCOMPARE(w.seams.messages.size(), qsizetype(1));
        // The message names the accepted extensions, and nothing is written.
        QVERIFY2(w.seams.messages.first().contains(".png, .svg of .pdf"),
                 qPrintable(w.seams.messages.first()));
        QVERIFY(!QFile::exists(path));
    }

    // Every page framed by where the image came from, the run's settings, the day of making and
    // its number; the summary with the days, the bands, the event blocks, then the whole
    // recording on a page of its own, whatever the window's chart shows.
    void reportPdf() {
        WindowFixture w;
        processed(w);
        ChartView* chart = w.form.chart();
        control<QPushButton>(w.form, "firstPageButton")->click();
        chart->legendCheckBox(ChartView::UnderTemperatureLimit)->setChecked(false);

        const QString path = w.dir.filePath("verslag.pdf");
        w.seams.saveAnswers << path;
        entryOf(w.form, exporttext::ReportPdf())->trigger();
        w.waitForExport();
        QCOMPARE(w.seams.messages, QStringList());
        const SaveRequest& asked = w.seams.saveRequests.value(0);
        QCOMPARE(asked.title, QString("Rapport opslaan als PDF"));
        QCOMPARE(asked.filters, QStringList{"PDF-document (*.pdf)"});
        QCOMPARE(asked.suggestedName, QString("rapport.pdf"));

        const PdfText pdf = readPdf(readFile(path));
        const QStringList& shown = pdf.shown;
        // The report has at least summary, days, bands and chart pages.
        QVERIFY(pdf.pages >= 4);
        const QString today = QDate::currentDate().toString("dd-MM-yyyy");
        // Each page carries its own number out of the total, matched with the blanks removed.
        for (int page = 1; page <= pdf.pages; ++page)
            QVERIFY2(shown.contains(QStringLiteral("pagina%1van%2").arg(page).arg(pdf.pages)),
                     qPrintable(shown.join('|')));
        QCOMPARE(shown.count("Bron:beeld.img"), pdf.pages);
        // Each page's frame carries the run's limits, and the next check its time filters and
        // unit, on every page.
        QCOMPARE(shown.count("Overspanning12,6VOnderspanning12VTemperatuurbovengrens35°C"
                             "Temperatuurondergrens0°C"),
                 pdf.pages);
        QCOMPARE(shown.count("Tijdfilterspanning5minutenTijdfiltertemperatuur5minuten"
                             "Tijdeenheidminuten"),
                 pdf.pages);
        QVERIFY(withoutBlanks(pdf.text).contains("Gemaaktop" + today));

        // In this order: summary, days, bands, events, chart.
        const QString text = withoutBlanks(pdf.text);
        const QStringList order{"Gemiddeldespanning", "Spanningperdag", "tijdminspanning",
                                "Temperatuurperdag",  "Verdeling",      "Hoeveelsteoverspanning1",
                                "Spanning(V)"};
        qsizetype at = 0;
        // Each part is searched for from where the previous one was found, so a part out of order
        // is not found and fails.
        for (const QString& part : order) {
            const qsizetype found = text.indexOf(part, at);
            QVERIFY2(found >= 0, qPrintable(part));
            at = found;
        }
        // The last page's frame comes first, then its chart.
        const qsizetype chartStart = shown.indexOf(QStringLiteral("pagina%1van%1").arg(pdf.pages));
        const QStringList chartPage = shown.mid(chartStart + 1);
        QVERIFY2(chartPage.contains("Spanning(V)"), qPrintable(chartPage.join('|')));
        QVERIFY(chartPage.contains("minuten"));
        QVERIFY(chartPage.contains("Overspanning"));
        QVERIFY(!chartPage.contains("Ondertemperatuur"));
        QVERIFY2(!largeNumbers(chartPage).isEmpty(), qPrintable(chartPage.join('|')));
        QVERIFY(pdf.raw.contains(QByteArray::fromHex("feff0072006100700070006f00720074")));

        // The window's chart still shows the first minute.
        QCOMPARE(chart->bottomAxis().minimum(), 0.0);
        QCOMPARE(chart->bottomAxis().maximum(), 1.0);
        // The series hidden before the export stays hidden afterwards.
        QVERIFY(!chart->seriesShown(ChartView::UnderTemperatureLimit));
    }

    // A write that fails says why and leaves what was there.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<Export>("what");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure");
        QTest::newRow("voltages, disk full") << Export::Voltages << "s.csv"
                                             << "full";
        QTest::newRow("temperatures, disk full") << Export::Temperatures << "t.csv"
                                                 << "full";
        QTest::newRow("events, a folder in the way") << Export::Events << "c.csv"
                                                     << "folder";
        QTest::newRow("png, disk full") << Export::PicturePng << "g.png"
                                        << "full";
        QTest::newRow("svg, disk full") << Export::PictureSvg << "g.svg"
                                        << "full";
        QTest::newRow("picture pdf, disk full") << Export::PicturePdf << "g.pdf"
                                                << "full";
        QTest::newRow("report, disk full") << Export::ReportPdf << "r.pdf"
                                           << "full";
        QTest::newRow("report, a folder in the way") << Export::ReportPdf << "r.pdf"
                                                     << "folder";
        QTest::newRow("report, no such folder") << Export::ReportPdf << "weg/r.pdf"
                                                << "missing";
    }
    void failedWriteKeepsTheOldFile() {
        QFETCH(Export, what);
        QFETCH(QString, name);
        QFETCH(QString, failure);
        WindowFixture w;
        processed(w);
        const QString path = w.dir.filePath(name);
        const QByteArray old("het oude bestand\n");
        // "folder" puts a directory at the path, "full" writes an old file there, and "missing"
        // names a folder that does not exist.
        if (failure == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (failure == "full")
            writeFile(path, old);
        w.seams.saveAnswers << path;
        {
            // For its scope the limit caps file sizes at the old size plus 100 bytes, so larger
            // writes fail, and the checks below expect the EFBIG text. The scope ends before the
            // checks, which lifts the limit.
            const FileSizeLimit limit(old.size() + 100);
            trigger(exportsOf(w.form), what);
            w.waitForExport();
        }
        QCOMPARE(w.seams.messages.size(), qsizetype(1));
        const QString message = w.seams.messages.first();
        const QString start = QString("Kan bestand \"%1\" niet opslaan: ").arg(path);
        // The message must carry a reason after its fixed opening.
        QVERIFY2(message.startsWith(start) && message.size() > start.size(), qPrintable(message));
        // What the disk said, not a guess at the cause.
        QVERIFY2(!message.contains("te weinig geheugen"), qPrintable(message));
        if (failure == "full")
            QVERIFY2(message.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))),
                     qPrintable(message));
        if (failure == "folder")
            QVERIFY(QFileInfo(path).isDir());
        else if (failure == "full")
            QCOMPARE(readFile(path), old);
        else
            QVERIFY(!QFileInfo::exists(path));
        // No temporary file is left behind.
        QStringList files{"beeld.img"};
        // Only the opened image and, for "full", the old file may remain. QDir::Hidden also lists
        // hidden files, so no temporary file can escape the check.
        if (failure == "full")
            files << name;
        files.sort();
        QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    }

    // A folder the program may not write into: the disk's own words, nothing left behind.
    void readOnlyFolder() {
        // The superuser ignores folder permissions, so the test is skipped for it.
        if (::geteuid() == 0)
            QSKIP("the superuser writes into any folder");
        WindowFixture w;
        processed(w);
        const QString folder = w.dir.filePath("alleen-lezen");
        QVERIFY(QDir().mkpath(folder));
        // The owner may read and list the folder but not create files in it.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString path = folder + "/spanning.csv";
        w.seams.saveAnswers << path;
        exportsOf(w.form).csvAction(CsvExport::Voltage)->trigger();
        w.waitForExport();
        QCOMPARE(w.seams.messages.size(), qsizetype(1));
        QCOMPARE(w.seams.messages.first(),
                 QString("Kan bestand \"%1\" niet opslaan: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(EACCES))));
        // The check includes hidden entries, so no temporary file was left.
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // An export writes the run it was started on, whatever runs meanwhile: a run started
    // during the export writes into a result of its own.
    void runDuringAnExport() {
        WindowFixture w;
        processed(w);
        QByteArray expected;
        {
            QBuffer buffer(&expected);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            // The expected bytes come from the window's result before the next run, with that
            // run's own settings.
            QVERIFY(!writeCsv(CsvExport::Voltage, w.result(), w.result().settings, buffer));
        }
        const QString path = w.dir.filePath("spanning.csv");
        w.seams.saveAnswers << path;
        // The held export stays running until release, so a run can be started while it waits.
        w.heldExports.hold();
        ExportActions& x = exportsOf(w.form);
        x.csvAction(CsvExport::Voltage)->trigger();
        QVERIFY(w.form.isExporting());
        QVERIFY(control<QProgressBar>(w.form, "exportBar")->isVisibleTo(&w.form));
        QVERIFY(w.button("cancelExportButton")->isVisibleTo(&w.form));
        // One export at a time; a run may start.
        QVERIFY(!x.exportable());
        QVERIFY(w.timeUnits()->button(0)->isEnabled());
        // The new run finishes while the export is still held, and the file must still hold the
        // earlier run.
        w.timeUnits()->button(0)->click(); // "Seconden": a run in another unit
        w.waitForRun();
        QCOMPARE(w.result().timeUnit, 0);
        QVERIFY(w.form.isExporting());
        w.heldExports.release();
        w.waitForExport();
        QCOMPARE(w.seams.messages, QStringList());
        QCOMPARE(readFile(path), expected);
        QVERIFY(!control<QProgressBar>(w.form, "exportBar")->isVisibleTo(&w.form));
        QVERIFY(x.exportable());
        // The chart's result, the export's and the run's: three at the most.
        QVERIFY(w.held.resultBuffers() <= 3);
    }

    // "Annuleren" or Escape on the way through a large export: the file that was there stays
    // as it was, and nothing of the new one is left.
    void cancelOnTheWay_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuleren") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelOnTheWay() {
        QFETCH(bool, escape);
        WindowFixture w;
        // Escape needs the form shown and active to receive the key.
        processed(w, demoRecording()); // 8.1 million rows: long enough to stop on the way
        if (escape) {
            w.form.show();
            QVERIFY(QTest::qWaitForWindowActive(&w.form));
        }
        const QString path = w.dir.filePath("spanning.csv");
        const QByteArray old("het oude bestand\n");
        writeFile(path, old);
        w.seams.saveAnswers << path;
        ExportActions& x = exportsOf(w.form);
        bool stopped = false;
        QObject::connect(&x, &ExportActions::progressed, &w.form, [&] {
            // std::exchange sets stopped and returns its old value, so the cancel is sent on the
            // first progress signal only, and later ones return at once.
            if (std::exchange(stopped, true))
                return;
            if (escape)
                QTest::keyClick(&w.form, Qt::Key_Escape);
            else
                QTest::mouseClick(w.button("cancelExportButton"), Qt::LeftButton);
        });
        x.csvAction(CsvExport::Voltage)->trigger();
        w.waitForExport();
        QVERIFY(stopped);
        QCOMPARE(w.seams.messages, QStringList());
        QCOMPARE(readFile(path), old);
        // Only the image and the old file remain; nothing of the new file is left.
        QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"beeld.img", "spanning.csv"}));
        QVERIFY(x.exportable()); // offered again
    }

    // Closed while an export waits: the window cancels it and waits for it, quietly.
    void closingDuringAnExport() {
        WindowFixture w;
        processed(w);
        const QString path = w.dir.filePath("rapport.pdf");
        w.seams.saveAnswers << path;
        w.heldExports.hold();
        entryOf(w.form, exporttext::ReportPdf())->trigger();
        QVERIFY(w.form.isExporting());
        QSignalSpy closed(&w.form, &MainWindow::closed);
        // The close cancels the export and waits for it before returning, so the window is no
        // longer exporting right after. The closed signal fires once.
        w.form.close();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w.form.isExporting());
        // The short wait lets late events run, so a message or file written late would be seen.
        QTest::qWait(20);
        QCOMPARE(w.seams.messages, QStringList());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"beeld.img"});
    }

    // Last: it shows the window.
    void shortcutsPressTheButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << "openImageButton";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "saveImageButton";
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << "printReportButton";
    }
    void shortcutsPressTheButtons() {
        QFETCH(int, key);
        QFETCH(QString, button);
        WindowFixture w;
        w.form.show();
        // The window is made active and waited for, so key presses reach its shortcuts.
        QApplication::setActiveWindow(&w.form);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QSignalSpy pressed(w.button(qPrintable(button)), &QPushButton::clicked);
        // The empty answer cancels the open dialog, and only Ctrl+O uses it up.
        w.seams.openAnswers << QString(); // cancelled
        const DialogCloser closer;        // the print dialog
        // The keys go to the report box, so the shortcuts work while that box has focus.
        QTest::keyClick(w.reportBox(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(w.seams.openAnswers.isEmpty(), button == "openImageButton");
        // Only Ctrl+S makes a save request.
        QCOMPARE(w.seams.saveRequests.size(), qsizetype(button == "saveImageButton"));
        // Without Ctrl the key is only a letter.
        QTest::keyClick(w.reportBox(), Qt::Key(key));
        QCOMPARE(pressed.size(), 1);
    }
};

QTEST_MAIN(ExportActionsTest)
#include "tst_exportactions.moc"
