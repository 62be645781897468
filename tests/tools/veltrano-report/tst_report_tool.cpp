/*
 * Runs the built veltrano-report program as a child process under a Dutch locale and checks its
 * exit code, standard output and standard error in each of its modes. The modes covered are the
 * text and JSON report, the CSV exports, PDF output, the summary, comparison, archive import and
 * retrieval, and Qt's own command-line texts. Images are built with ImageBuilder and saved into
 * one temporary folder that every slot shares, each slot under its own file names. All runs go
 * through runTool. Where an argument is refused, the tests expect an empty stdout and the reason
 * on stderr.
 */
#include <algorithm>
#include <csignal>
#include <optional>

#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "pdftext.h"
#include "processingfixture.h"
#include "testfiles.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {
// What a finished child gave back: its exit code and the whole of both output streams.
struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};
using Environment = QList<std::pair<QString, QString>>;
// Starts from the system environment and forces LC_ALL and LANG to Dutch. The extra pairs are
// applied after that, so a row can override the locale (for example LC_ALL=C) or set TZ. It waits
// up to 60 s and reads both streams only once the child is done.
ToolRun runTool(const QStringList& args, const Environment& extra = {},
                const QString& program = VELTRANO_REPORT_TOOL) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "nl_NL.UTF-8");
    env.insert("LANG", "nl_NL.UTF-8");
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// UTF-8 byte order mark. Every CSV-style output compared below starts with it.
const QByteArray kBom("\xEF\xBB\xBF");
} // namespace

// dir lives as long as the test object, so every slot writes its images into the same temporary
// folder.
class TestReportTool : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void jsonOfAGeneratedImage() {
        ImageBuilder b = minuteRecording();
        // 60 + 7 + 1 = 68 voltages. The 8 temperatures are 20 from minuteRecording, six at 40 and
        // one at 20.
        b.voltage(12.3, 60).voltage(12.8, 7).voltage(12.3).temperature(40, 6).temperature(20);
        b.done();
        const QString path = dir.filePath("e2e.img");
        // save returns a false value on success, so the negation asserts that the file was
        // written.
        QVERIFY(!b.save(path));

        // "12,6" is written with a decimal comma, as the Dutch locale reads it.
        const ToolRun run =
            runTool({"--format", "json", "--over", "12,6", "--unit", "minuten", path});
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error{};
        const QJsonObject root = QJsonDocument::fromJson(run.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(root.value("voltage_samples").toInt(), 68);
        QCOMPARE(root.value("temperature_samples").toInt(), 8);
        QVERIFY(root.value("completed").toBool());
        QCOMPARE(root.value("messages").toArray().size(), qsizetype(0));
        const QJsonArray events = root.value("events").toArray();
        QCOMPARE(events.size(), qsizetype(2));
        const QJsonObject first = events.at(0).toObject();
        QCOMPARE(first.value("kind").toString(), QString("overspanning"));
        // The seven 12.8 V samples at minutes 60–66 give an over-voltage event from 60 to 67.
        QCOMPARE(first.value("start").toDouble(), 60.0);
        QCOMPARE(first.value("end").toDouble(), 67.0);
        QCOMPARE(events.at(1).toObject().value("kind").toString(), QString("overtemperatuur"));
        const QJsonArray report = root.value("report").toArray();
        QCOMPARE(report.at(17).toObject().value("text").toString(),
                 QString("Aantal calamiteiten \t2"));
        QVERIFY(report.at(24).toObject().value("red").toBool());
        // The raw text is checked as well, so the number is written as 60.0 and not as 60.
        QVERIFY(run.out.contains("\"start\": 60.0"));
    }

    // The text form is the report box, one line each, tabs kept.
    void textIsTheReport() {
        ImageBuilder b = minuteRecording();
        // Mean voltage: (6 × 12.8 + 12.3) / 7 = 89.1 / 7 ≈ 12.729, printed as "12,73" with a Dutch
        // comma.
        b.voltage(12.8, 6).voltage(12.3).done();
        const QString path = dir.filePath("text.img");
        QVERIFY(!b.save(path));
        const ToolRun run = runTool({path});
        QCOMPARE(run.exitCode, 0);
        // Splitting on '\n' gives the report lines by index. The tabs inside each line are kept.
        const QStringList lines = QString::fromUtf8(run.out).split('\n');
        QCOMPARE(lines.at(17), QString("Aantal calamiteiten \t1"));
        QCOMPARE(lines.at(1), QString("Gemiddelde spanning\t12,73 Volt"));
    }

    void durationTable() {
        // The table needs no image. The header lists the time columns, and the unit chooses how
        // durations are given.
        const ToolRun run = runTool({"--duration-table", "--unit", "dagen"});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = QString::fromUtf8(run.out).split('\n');
        QCOMPARE(lines.at(0), QString("\t30 sec\t1 min\t5 min\t10 min\t20 min\t30 min"));
        QVERIFY(lines.at(2).startsWith("1 sec\t94\t"));
        QVERIFY(lines.at(8).endsWith("\t24.966"));
        // An unknown unit name is refused with a nonzero exit.
        QVERIFY(runTool({"--duration-table", "--unit", "eeuwen"}).exitCode != 0);
    }

    // Each row pairs arguments with a fragment of the Dutch message expected on stderr. The image
    // names x and y are never created.
    void failuresPrintNothingOnStdout_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringList{"/no/such/image"} << "niet openen";
        QTest::newRow("bad unit") << QStringList{"--unit", "jaren", "x"} << "jaren";
        QTest::newRow("bad limit") << QStringList{"--over", "1,2,3", "x"} << "Overspanning";
        QTest::newRow("unknown option") << QStringList{"--kleur", "rood", "x"} << "'kleur'.";
        QTest::newRow("no image") << QStringList{} << "geen beeldbestand";
        QTest::newRow("two images")
            << QStringList{"x", "y"} << "meer dan \u00E9\u00E9n beeldbestand";
        QTest::newRow("export kind")
            << QStringList{"--export", "stroom", "x"} << "\"stroom\" voor --export";
        QTest::newRow("export without image")
            << QStringList{"--export", "spanning"} << "geen beeldbestand";
        QTest::newRow("summary without images") << QStringList{"--summary"} << "geen beeldbestand";
        QTest::newRow("no jobs") << QStringList{"--summary", "--jobs", "0", "x"}
                                 << "\"0\" voor --jobs";
        QTest::newRow("jobs not a number")
            << QStringList{"--summary", "--jobs", "twee", "x"} << "\"twee\" voor --jobs";
        QTest::newRow("jobs without summary")
            << QStringList{"--jobs", "2", "x"} << "--jobs hoort alleen bij --summary";
        QTest::newRow("format of a summary") << QStringList{"--summary", "--format", "json", "x"}
                                             << "--format hoort alleen bij het rapport";
        QTest::newRow("two kinds of output")
            << QStringList{"--summary", "--export", "spanning", "x"} << "gaan niet samen";
        QTest::newRow("summary with a bad limit")
            << QStringList{"--summary", "--under", "", "x", "y"} << "Onderspanning";
        QTest::newRow("bad start")
            << QStringList{"--start", "gisteren", "x"} << "\"gisteren\" voor --start";
        QTest::newRow("table of an image")
            << QStringList{"--duration-table", "x"} << "geen beeldbestand";
        QTest::newRow("table with a limit")
            << QStringList{"--duration-table", "--over", "13"} << "--over hoort alleen bij";
        QTest::newRow("pdf and an export")
            << QStringList{"--pdf", "r.pdf", "--export", "spanning", "x"} << "gaan niet samen";
        QTest::newRow("pdf in json") << QStringList{"--pdf", "r.pdf", "--format", "json", "x"}
                                     << "--format hoort alleen bij het rapport";
        QTest::newRow("pdf without image") << QStringList{"--pdf", "r.pdf"} << "geen beeldbestand";
        QTest::newRow("pdf of two images")
            << QStringList{"--pdf", "r.pdf", "x", "y"} << "meer dan \u00E9\u00E9n beeldbestand";
        QTest::newRow("pdf without a name") << QStringList{"--pdf=", "x"} << "\"\" voor --pdf";
        QTest::newRow("pdf of a missing image")
            << QStringList{"--pdf", "r.pdf", "/no/such/image"} << "niet openen";
    }
    // Only a nonzero exit is required here. QVERIFY2 prints stderr when the fragment is missing.
    void failuresPrintNothingOnStdout() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const ToolRun run = runTool(args);
        QVERIFY(run.exitCode != 0);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    }

    // --language chooses the report's texts only: the events, counts and field names stay, and
    // a wrong value or a mode without a report is refused like any other option.
    void reportLanguage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("dutchTexts");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QStringList{"--format", "json", "--language", "en"} << 0 << false
                            << QString();
        QTest::newRow("nl") << QStringList{"--format", "json", "--language", "nl"} << 0 << true
                            << QString();
        QTest::newRow("bad value") << QStringList{"--format", "json", "--language", "de"} << 2
                                   << false << "ongeldige waarde \"de\" voor --language";
        QTest::newRow("with an export")
            << QStringList{"--language", "en", "--export", "spanning"} << 2 << false
            << "--language hoort alleen bij het rapport en --pdf";
    }
    void reportLanguage() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, dutchTexts);
        QFETCH(QString, message);
        ImageBuilder b = minuteRecording();
        b.voltage(12.3, 60).voltage(12.8, 7).voltage(12.3).temperature(40, 6).temperature(20);
        b.done();
        const QString path = dir.filePath("language.img");
        QVERIFY(!b.save(path));

        // The image path is added after the row's arguments.
        const ToolRun run = runTool(args + QStringList{path});
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode != 0) {
            QVERIFY(run.out.isEmpty());
            QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
            return;
        }
        QVERIFY2(run.err.isEmpty(), run.err.constData()); // the texts were there
        // A plain JSON run without --language serves as the Dutch reference that the run under
        // test is compared against.
        const ToolRun dutch = runTool({"--format", "json", path});
        QCOMPARE(dutch.exitCode, 0);
        const QJsonObject got = QJsonDocument::fromJson(run.out).object();
        const QJsonObject want = QJsonDocument::fromJson(dutch.out).object();
        QCOMPARE(got.keys(), want.keys());
        QCOMPARE(got.value("events"), want.value("events"));
        QCOMPARE(got.value("voltage_samples"), want.value("voltage_samples"));
        QCOMPARE(got.value("temperature_samples"), want.value("temperature_samples"));
        const QJsonArray lines = got.value("report").toArray();
        const QJsonArray dutchLines = want.value("report").toArray();
        QCOMPARE(lines.size(), dutchLines.size());
        // Each report line keeps its red flag whatever the language.
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines.at(i).toObject().value("red"), dutchLines.at(i).toObject().value("red"));
        const QString events = lines.at(17).toObject().value("text").toString();
        QVERIFY2(events.endsWith("\t2"), qPrintable(events));
        QCOMPARE(events == dutchLines.at(17).toObject().value("text").toString(), dutchTexts);
        if (dutchTexts)
            QCOMPARE(lines, dutchLines);
    }

    // The same bytes as the window writes, on standard output, after the environment's locale
    // and time zone.
    void exportsOnStandardOutput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Environment>("env");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("voltages") << QStringList{"--export", "spanning"} << Environment{}
                                  << QByteArray("tijd (minuten);spanning (V);datum en tijd\n"
                                                "0;12,30;2016-07-18T16:30:30\n"
                                                "1;12,80;2016-07-18T16:31:30\n"
                                                "2;12,30;2016-07-18T16:32:30\n");
        QTest::newRow("temperatures in seconds, decimal point")
            << QStringList{"--export", "temperatuur", "--unit", "seconden"}
            << Environment{{"LC_ALL", "C"}}
            << QByteArray("tijd (seconden),temperatuur (\xC2\xB0"
                          "C),datum en tijd\n"
                          "0,20.00,2016-07-18T16:30:30\n"
                          "60,-3.20,2016-07-18T16:31:30\n"
                          "120,20.00,2016-07-18T16:32:30\n");
        // On this night the local clock skips from 02:00 to 03:00, so minute 1 after 01:59 is
        // written as 03:00.
        QTest::newRow("summer time begins in the local zone")
            << QStringList{"--export", "spanning", "--start", "2016-03-27T01:59:00"}
            << Environment{{"TZ", "Europe/Amsterdam"}}
            << QByteArray("tijd (minuten);spanning (V);datum en tijd\n"
                          "0;12,30;2016-03-27T01:59:00\n"
                          "1;12,80;2016-03-27T03:00:00\n"
                          "2;12,30;2016-03-27T03:01:00\n");
        // One day: the voltage mean is (12.3 + 12.8 + 12.3) / 3 ≈ 12.47, and the temperature mean
        // is (20 − 3.2 + 20) / 3 ≈ 12.27.
        QTest::newRow("days")
            << QStringList{"--export", "dagen"} << Environment{}
            << QByteArray("datum;spanningsmetingen;min spanning;tijd min spanning;max spanning;"
                          "tijd max spanning;gemiddelde spanning;temperatuurmetingen;"
                          "min temperatuur;tijd min temperatuur;max temperatuur;"
                          "tijd max temperatuur;gemiddelde temperatuur;calamiteiten\n"
                          "2016-07-18;3;12,30;16:30:30;12,80;16:31:30;12,47;"
                          "3;-3,20;16:31:30;20,00;16:30:30;12,27;0\n");
        // 0.1 V bands from 12.3 and 1 °C bands from −4 to 21. Hours are samples × 1/60, so two
        // one-minute samples give 0.0333…, printed to full double precision.
        QByteArray bands("soort,van,tot,metingen,uren\n"
                         "spanning,12.3,12.4,2,0.03333333333333333\n"
                         "spanning,12.4,12.5,0,0\n"
                         "spanning,12.5,12.6,0,0\n"
                         "spanning,12.6,12.7,0,0\n"
                         "spanning,12.7,12.8,0,0\n"
                         "spanning,12.8,12.9,1,0.016666666666666666\n");
        // −3.2 falls into the band from −4 to −3, and both 20 °C readings fall into the band from
        // 20 to 21.
        for (int degrees = -4; degrees <= 20; ++degrees)
            bands += "temperatuur," + QByteArray::number(degrees) + ',' +
                     QByteArray::number(degrees + 1) +
                     (degrees == -4   ? ",1,0.016666666666666666\n"
                      : degrees == 20 ? ",2,0.03333333333333333\n"
                                      : ",0,0\n");
        QTest::newRow("bands, decimal point")
            << QStringList{"--export", "verdeling", "--unit", "uren"}
            << Environment{{"LC_ALL", "C"}} << bands;
        // With both filters at "0", the one-minute excursions at minute 1 each become an event of
        // 60 s.
        QTest::newRow("events")
            << QStringList{"--export", "calamiteiten", "--filter", "0", "--temp-filter", "0"}
            << Environment{}
            << QByteArray("nummer;soort;hoeveelste;begin (minuten);einde (minuten);duur (s);"
                          "gemiddelde;extreem\n"
                          "1;ondertemperatuur;1;1;2;60;-3,20;-3,20\n"
                          "2;overspanning;1;1;2;60;12,80;12,80\n");
    }
    void exportsOnStandardOutput() {
        QFETCH(QStringList, args);
        QFETCH(Environment, env);
        QFETCH(QByteArray, expected);
        ImageBuilder b = minuteRecording();
        b.voltage(12.3).voltage(12.8).temperature(-3.2).temperature(20).voltage(12.3).done();
        const QString path = dir.filePath("export.img");
        QVERIFY(!b.save(path));
        // The image path goes last. Stdout must be exactly the BOM plus the expected bytes, with
        // nothing on stderr.
        const ToolRun run = runTool(args << path, env);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, kBom + expected);
        QCOMPARE(run.err, QByteArray());
    }

    // The window's "Rapport opslaan als PDF" without a display: the report's pages as the
    // text form has them, then the chart of the whole recording on a page of its own.
    void pdfOfTheReportAndTheChart_data() {
        // The same PDF run with each way of writing the option: a separate value, an equals sign,
        // and a single dash.
        QTest::addColumn<QStringList>("spelling"); // %1 stands for the file
        QTest::newRow("--pdf FILE") << QStringList{"--pdf", "%1"};
        QTest::newRow("--pdf=FILE") << QStringList{"--pdf=%1"};
        QTest::newRow("-pdf FILE") << QStringList{"-pdf", "%1"};
    }
    void pdfOfTheReportAndTheChart() {
        QFETCH(QStringList, spelling);
        ImageBuilder b = minuteRecording();
        // 300 + 10 + 290 = 600 one-minute voltages, ten hours in all.
        b.voltage(12.3, 300).voltage(12.9, 10).temperature(40, 3).voltage(12.2, 290).done();
        const QString image = dir.filePath("pdf.img");
        QVERIFY(!b.save(image));
        const QString path = dir.filePath("rapport.pdf");
        QFile::remove(path);
        QStringList args;
        for (const QString& a : spelling)
            args << a.arg(path);
        // With every display variable emptied, the PDF has to be made without a display.
        const Environment noDisplay{
            {"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
        const ToolRun run = runTool(args << image, noDisplay);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // The PDF goes to the file, so stdout stays empty.
        QCOMPARE(run.out, QByteArray());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const PdfText pdf = readPdf(file.readAll());
        QVERIFY(pdf.pages >= 2);
        QVERIFY(pdf.raw.contains(QByteArray::fromHex("feff0072006100700070006f00720074")));
        // Every line of the report, in order, then the chart.
        const QString printed = withoutBlanks(pdf.text);
        // Each non-empty line of the text report, with blanks removed, must be found after the
        // previous one. from then ends at the last line, and the chart text is whatever follows
        // it.
        qsizetype from = 0;
        const QString report = QString::fromUtf8(runTool({image}).out);
        for (const QString& line : report.split('\n', Qt::SkipEmptyParts)) {
            from = printed.indexOf(withoutBlanks(line), from);
            QVERIFY2(from >= 0, qPrintable(line));
        }
        const QString chart = printed.mid(from);
        for (const char* text : {"Spanning(V)", "temperatuur(°C)", "minuten", "Overspanning"})
            QVERIFY2(chart.contains(QString::fromUtf8(text)), qPrintable(chart));
        // The time axis of the whole recording, ten hours in minutes, counts in hundreds.
        static const QRegularExpression hundreds("^[1-6]00$");
        // At least one shown label is 100 to 600, the hundreds of a minutes axis that runs to 600.
        QVERIFY2(pdf.shown.indexOf(hundreds) >= 0, qPrintable(pdf.shown.join('|')));
    }

    // A write that fails says why, and any old file stays as it was.
    void pdfThatCannotBeWritten_data() {
        // "disk full" writes an old file first and runs the tool under a small file-size limit.
        // "no such folder" points into a folder that does not exist.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("disk full") << "vol.pdf" << true;
        QTest::newRow("no such folder") << "weg/r.pdf" << false;
    }
    void pdfThatCannotBeWritten() {
        QFETCH(QString, name);
        QFETCH(bool, diskFull);
        ImageBuilder b = minuteRecording();
        b.voltage(12.3, 30).done();
        const QString image = dir.filePath("short.img");
        QVERIFY(!b.save(image));
        const QString path = dir.filePath(name);
        const QByteArray old("het oude rapport\n");
        if (diskFull)
            writeFile(path, old);
        ToolRun run;
        {
            // The tool inherits the limit.
            std::optional<FileSizeLimit> limit;
            if (diskFull)
                limit.emplace(1000);
            run = runTool({"--pdf", path, image});
        }
        // Both cases exit with 1 and give the file's name in the "niet opslaan" message.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("veltrano-report: Kan bestand \"" + path.toUtf8() +
                                  "\" niet opslaan: "),
                 run.err.constData());
        // A failed write leaves an old file's bytes as they were, and creates no file where none
        // was.
        if (diskFull)
            QCOMPARE(readFile(path), old);
        else
            QVERIFY(!QFileInfo::exists(path));
    }

    // Without --pdf the tool makes no program object with windows: it runs where no display
    // could be opened.
    void otherModesNeedNoDisplay() {
        ImageBuilder b = minuteRecording();
        b.voltage(12.3, 3).done();
        const QString image = dir.filePath("nodisplay.img");
        QVERIFY(!b.save(image));
        // xcb with an empty DISPLAY cannot connect, so any mode that opened a display would fail
        // to exit with 0.
        const Environment noDisplay{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ""}};
        for (const QStringList& args :
             {QStringList{image}, QStringList{"--export", "spanning", image},
              QStringList{"--summary", image}, QStringList{"--duration-table"}}) {
            const ToolRun run = runTool(args, noDisplay);
            QVERIFY2(run.exitCode == 0, run.err.constData());
        }
    }

    void summaryWithAnUnreadableImage() {
        ImageBuilder b = minuteRecording();
        b.voltage(12.3, 3).done();
        const QString good = dir.filePath("good.img");
        QVERIFY(!b.save(good));
        const QString missing = dir.filePath("missing.img");
        const QByteArray goodLine = good.toUtf8() + ";ok;3;1;0;0;0;0;0;12,30;12,30;12,30;20,00;"
                                                    "20,00;20,00;60;60;120;0;0,05;0;0;"
                                                    "0,016666666666666666;0";

        // Two jobs run over good, missing and good. The run exits 1 because one image fails, yet
        // every row is still written.
        ToolRun run = runTool({"--summary", "--jobs", "2", good, missing, good});
        QCOMPARE(run.exitCode, 1);
        const QList<QByteArray> lines = run.out.split('\n');
        // Five pieces: the header, three rows in argument order, and the empty piece after the
        // final newline.
        QCOMPARE(lines.size(), qsizetype(5));
        QVERIFY(lines.at(0).startsWith(kBom + "bestand;status;spanningsmetingen;"));
        QVERIFY(lines.at(0).endsWith(";duur (s);uren boven overspanning;uren tussen "
                                     "spanningsgrenzen;uren onder onderspanning;uren boven "
                                     "temperatuurbovengrens;uren tussen temperatuurgrenzen;uren "
                                     "onder temperatuurondergrens"));
        QCOMPARE(lines.at(1), goodLine);
        // The reason comes from the system, in Dutch where Qt's translation has it.
        QVERIFY2(lines.at(2).startsWith(missing.toUtf8() + ";\"Kan bestand \"\"" +
                                        missing.toUtf8() + "\"\" niet openen: "),
                 lines.at(2).constData());
        // The failing row gives its file name and a quoted message with doubled quotes, followed
        // by 22 separators for its empty figures.
        QVERIFY(lines.at(2).endsWith("\"" + QByteArray(22, ';')));
        QCOMPARE(lines.at(3), goodLine);
        QCOMPARE(lines.at(4), QByteArray());

        // Two good images give four pieces and exit 0.
        run = runTool({"--summary", good, good});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.split('\n').size(), qsizetype(4));
    }

    // Image files into an archive and back: each once, a bad file named while the others go
    // in; the summary from the stored figures is the summary over the files; an image comes
    // out byte for byte.
    void archiveImportListSummaryGet() {
        const QString archive = dir.filePath("archief/archief.sqlite");
        QStringList files;
        for (int i = 0; i < 2; ++i) {
            ImageBuilder b = minuteRecording();
            b.voltage(12.3 + i, 30).voltage(11.5, 90).temperature(21).done();
            files << dir.filePath(QStringLiteral("opname%1.img").arg(i));
            QVERIFY(!b.save(files.last()));
        }
        const QString bad = dir.filePath("kapot.img");
        QFile badFile(bad);
        // A five-byte file that is not an image, used as the bad file.
        QVERIFY(badFile.open(QIODevice::WriteOnly) && badFile.write("kapot") == 5);
        badFile.close();

        // files[0] is given twice, with the bad file in between. The bad file makes the exit 1,
        // but the others are still imported.
        ToolRun run =
            runTool({"--archive", archive, "--import", files[0], bad, files[1], files[0]});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(bad.toUtf8()), run.err.constData());
        const QList<QByteArray> imported = run.out.split('\n');
        QCOMPARE(imported.size(), qsizetype(4));
        QVERIFY(imported[0].startsWith("nieuw;") && imported[0].endsWith(";" + files[0].toUtf8()));
        QVERIFY(imported[1].startsWith("nieuw;"));
        // The repeat prints "bestond al" and otherwise the same line as the first; mid(6) skips
        // "nieuw;".
        QCOMPARE(imported[2], "bestond al;" + imported[0].mid(6));
        const QByteArray hash = imported[0].split(';')[1];
        // Field 1 is the hash as 64 hex characters. It is used below as the key for --get and
        // --add-note.
        QCOMPARE(hash.size(), qsizetype(64));

        run = runTool({"--archive", archive, "--summary"});
        QCOMPARE(run.exitCode, 0);
        // A summary built from the archive's stored figures must equal one read from the image
        // files.
        QCOMPARE(run.out, runTool({"--summary", files[0], files[1]}).out);

        run = runTool({"--archive", archive, "--list"});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> listed = run.out.split('\n');
        QCOMPARE(listed.size(), qsizetype(4));
        QVERIFY(listed[0].startsWith(kBom + "sha256;batterij;locatie;soort;"));
        // The first listed row has an empty battery and location and kind "bestand".
        QVERIFY(listed[1].startsWith(hash + ";;;bestand;"));
        // The same rows as JSON: numbers as numbers, an empty field as null.
        run = runTool({"--archive", archive, "--list", "--format", "json"});
        QCOMPARE(run.exitCode, 0);
        const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
        QCOMPARE(rows.size(), qsizetype(2));
        const QJsonObject first = rows[0].toObject();
        QCOMPARE(first["sha256"].toString().toLatin1(), hash);
        QCOMPARE(first["bestand"].toString(), files[0]);
        QVERIFY(first["batterij"].isNull());
        QCOMPARE(first["status"].toString(), QString("ok"));
        // 30 + 90 = 120 voltages in the first image.
        QCOMPARE(first["spanningsmetingen"].toInt(), 120);
        // Field 17 of the CSV row, with its comma turned into a point, must equal the JSON number.
        QCOMPARE(first["gemiddelde spanning"].toDouble(),
                 listed[1].split(';')[8 + 9].replace(',', '.').toDouble());

        const QString out = dir.filePath("terug.img");
        QCOMPARE(
            runTool({"--archive", archive, "--get", QString::fromLatin1(hash), "--output", out})
                .exitCode,
            0);
        QFile original(files[0]), back(out);
        QVERIFY(original.open(QIODevice::ReadOnly) && back.open(QIODevice::ReadOnly));
        // The image comes back byte for byte the same as the file imported.
        QVERIFY(original.readAll() == back.readAll());
        run = runTool({"--archive", archive, "--get", QString(64, '0'), "--output", out});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());

        // Notes on the recording's clock: one at a moment, one over a stretch.
        const QString start = "2016-07-18T16:30:30";
        const QString dated = dir.filePath("gedateerd/archief.sqlite");
        // This archive is imported with a start time, which the notes below are placed against.
        run = runTool({"--archive", dated, "--import", "--start", start, files[0]});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(runTool({"--archive", dated, "--add-note", QString::fromLatin1(hash), "--at",
                          "2016-07-18T18:00:00", "--until", "2016-07-18T19:30:00", "--text",
                          "cel 4 warm; \"heet\""})
                     .exitCode,
                 0);
        QCOMPARE(runTool({"--archive", dated, "--add-note", QString::fromLatin1(hash), "--at",
                          "2016-07-18T17:00:00", "--text", "lader vervangen"})
                     .exitCode,
                 0);
        run = runTool({"--archive", dated, "--notes", QString::fromLatin1(hash)});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> notes = run.out.split('\n');
        QCOMPARE(notes[0], kBom + "begin;eind;tekst;auteur;geschreven");
        // The notes come out ordered by begin time: the 17:00 note, added second, is listed first.
        QVERIFY2(notes[1].startsWith("2016-07-18T17:00:00;;lader vervangen;"),
                 notes[1].constData());
        // A text containing ';' and '"' is quoted, with its inner quotes doubled.
        QVERIFY2(notes[2].startsWith("2016-07-18T18:00:00;2016-07-18T19:30:00;\"cel 4 warm; "
                                     "\"\"heet\"\"\";"),
                 notes[2].constData());
        // A start that cannot be read is refused with exit code 2.
        QCOMPARE(runTool({"--archive", dated, "--add-note", QString::fromLatin1(hash), "--at",
                          "gisteren", "--text", "x"})
                     .exitCode,
                 2);

        const QString copy = dir.filePath("team/archief.sqlite");
        // Copying reports the two recordings as new, and the copy's summary equals the source's.
        run = runTool({"--archive", archive, "--copy-to", copy});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("2 nieuw\n"));
        QCOMPARE(runTool({"--archive", copy, "--summary"}).out,
                 runTool({"--archive", archive, "--summary"}).out);
    }

    // Two images side by side with the same settings: a row per figure of the summary and
    // the difference B less A; an image that fails gives its status and no numbers.
    void compareTwoImages() {
        ImageBuilder a = minuteRecording();
        // A has 60 + 10 = 70 voltages, including ten at 13.0 V that go over. B has 90 + 30 = 120,
        // including thirty at 11.0 V that go under.
        a.voltage(12.3, 60).voltage(13.0, 10).temperature(20).done();
        ImageBuilder b = minuteRecording();
        b.voltage(12.3, 90).voltage(11.0, 30).temperature(25).done();
        const QString pathA = dir.filePath("a.img"), pathB = dir.filePath("b.img");
        QVERIFY(!a.save(pathA) && !b.save(pathB));
        ToolRun run = runTool({"--compare", pathA, pathB});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> rows = run.out.split('\n');
        QCOMPARE(rows[0], kBom + "grootheid;A;B;verschil");
        // Finds the row whose first field is the given name, or gives an empty array when there is
        // none.
        const auto row = [&rows](const QByteArray& name) {
            for (const QByteArray& r : rows)
                if (r.startsWith(name + ';'))
                    return r;
            return QByteArray();
        };
        QCOMPARE(row("spanningsmetingen"), QByteArray("spanningsmetingen;70;120;50"));
        QCOMPARE(row("overspanning"), QByteArray("overspanning;1;0;-1"));
        QCOMPARE(row("onderspanning"), QByteArray("onderspanning;0;1;1"));
        QCOMPARE(row("max temperatuur"), QByteArray("max temperatuur;20;25;5"));

        const QString broken = dir.filePath("kapot.img");
        writeFile(broken, "kapot");
        run = runTool({"--compare", pathA, broken});
        QCOMPARE(run.exitCode, 1);
        // The broken image gives its status and leaves B and the difference empty. Here 70 is A's
        // voltage count.
        QVERIFY(run.out.contains("\nspanningsmetingen;70;;\n"));
        // A single image is refused as an argument error.
        QCOMPARE(runTool({"--compare", pathA}).exitCode, 2);
    }

    // The archive when the writing process dies half-way (killed) or the disk is full (a
    // file-size limit): it opens afterwards, holds each recording whole or not at all, and
    // what was in it before stays.
    void archiveFaultsOfTheWriter_data() {
        QTest::addColumn<bool>("killed");
        QTest::newRow("killed during an import") << true;
        QTest::newRow("full disk") << false;
    }
    void archiveFaultsOfTheWriter() {
        QFETCH(bool, killed);
        const QString archive = dir.filePath(killed ? "kill/archief.sqlite" : "vol/archief.sqlite");
        const QString small = dir.filePath("klein.img");
        ImageBuilder b = minuteRecording();
        b.voltage(12.3, 30).done();
        QVERIFY(!b.save(small));
        // A small recording goes in first. Whatever fails afterwards, it must still be in the
        // archive.
        QCOMPARE(runTool({"--archive", archive, "--import", small}).exitCode, 0);
        // Images that pack badly: a megabyte or more each, so that writing one takes a while
        // and does not fit under the limit.
        QStringList big;
        quint32 x = 7;
        for (int i = 0; i < 4; ++i) {
            ImageBuilder n = minuteRecording();
            // 600,000 pseudo-random counts between 300 and 899, so that the image packs badly.
            for (int k = 0; k < 600000; ++k) {
                x = x * 1103515245u + 12345u;
                n.voltageRaw(int(300 + (x >> 16) % 600));
            }
            n.done();
            big << dir.filePath(QStringLiteral("ruis%1.img").arg(i));
            QVERIFY(!n.save(big.last()));
        }

        QProcess p;
        if (killed) {
            p.start(VELTRANO_REPORT_TOOL, QStringList{"--archive", archive, "--import"} + big);
            // The first line of output shows that at least one import has finished. The kill then
            // comes in the middle of a later one.
            QVERIFY(p.waitForReadyRead(60000)); // the first is in
            p.kill();
        } else {
            // The limit is the largest file in the archive folder plus 256 KiB, small enough that
            // one big image cannot fit.
            qint64 limit = 0;
            for (const QFileInfo& f : QDir(QFileInfo(archive).path()).entryInfoList(QDir::Files))
                limit = std::max(limit, f.size());
            limit += 256 * 1024;
            // Runs in the child before the program starts. With SIGXFSZ ignored, a write past
            // RLIMIT_FSIZE fails with an error instead of ending the process.
            p.setChildProcessModifier([limit] {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit r{rlim_t(limit), rlim_t(limit)};
                ::setrlimit(RLIMIT_FSIZE, &r);
            });
            p.start(VELTRANO_REPORT_TOOL, QStringList{"--archive", archive, "--import", big[0]});
        }
        QVERIFY(p.waitForFinished(60000));
        if (!killed) {
            QCOMPARE(p.exitCode(), 1);
            const QByteArray err = p.readAllStandardError();
            // The tool names the image it failed on and says there is no space.
            QVERIFY2(err.contains(big[0].toUtf8()) && err.contains("geen ruimte"), err.constData());
        }

        ToolRun run = runTool({"--archive", archive, "--list"});
        QCOMPARE(run.exitCode, 0);
        // trimmed drops the final newline and mid(1) drops the header, leaving one row per
        // recording.
        const QList<QByteArray> rows = run.out.trimmed().split('\n').mid(1);
        // After a kill, any number of the big images may have gone in. A full disk lets none in.
        QVERIFY(rows.size() >= 1 && rows.size() <= 1 + (killed ? big.size() : 0));
        QVERIFY(rows[0].contains(small.toUtf8()));
        for (const QByteArray& row : rows) {
            const QByteArray hash = row.split(';')[0];
            // Every row that is listed is complete: it has its figures and status "ok", and its
            // image still matches its hash.
            QVERIFY2(row.contains(";ok;"), row.constData()); // with its figures
            run = runTool({"--archive", archive, "--get", QString::fromLatin1(hash), "--output",
                           dir.filePath("terug.img")});
            QCOMPARE(run.exitCode, 0); // the image matches its hash
        }
        // And the archive takes them all once the writer is sound again.
        run = runTool(QStringList{"--archive", archive, "--import"} + big);
        QCOMPARE(run.exitCode, 0);
        // The header plus five rows give five line breaks once the output is trimmed: 1 +
        // big.size().
        QCOMPARE(runTool({"--archive", archive, "--list"}).out.trimmed().count('\n'),
                 1 + big.size());
    }

    // Qt's own messages and usage words in Dutch, with Qt's translation where the system has
    // it and without it (a copy of the tool whose qt.conf points at an empty folder).
    void qtsOwnTextsInDutch_data() {
        QTest::addColumn<bool>("withoutQtTranslation");
        QTest::newRow("as installed") << false;
        QTest::newRow("without Qt's translation") << true;
    }
    void qtsOwnTextsInDutch() {
        QFETCH(bool, withoutQtTranslation);
        QString program = VELTRANO_REPORT_TOOL;
        // A copy of the tool whose qt.conf sends Translations to a folder that does not exist, so
        // that Qt's own translation cannot be found.
        if (withoutQtTranslation) {
            const QString copy = dir.filePath("bare/veltrano-report");
            QVERIFY(QDir().mkpath(dir.filePath("bare")));
            QFile::remove(copy);
            QVERIFY(QFile::copy(program, copy));
            writeFile(dir.filePath("bare/qt.conf"),
                      "[Paths]\nTranslations=" + QFile::encodeName(dir.filePath("none")) + "\n");
            program = copy;
        }
        // The unknown option must be reported in Dutch either way, exiting 2 with the tool's name
        // in front.
        ToolRun run = runTool({"--kleur", "rood", "x"}, {}, program);
        QCOMPARE(run.exitCode, 2);
        // Qt's translation writes "Onbekende optie: 'kleur'.", ours the same without the colon.
        static const QRegularExpression unknown("^veltrano-report: Onbekende optie:? 'kleur'\\.\n");
        QVERIFY2(unknown.match(QString::fromUtf8(run.err)).hasMatch(), run.err.constData());
        // A missing value after --over gets the Dutch message too.
        run = runTool({"--over"}, {}, program);
        QVERIFY2(run.err.startsWith("veltrano-report: Ontbrekende waarde na '--over'."),
                 run.err.constData());
        // --help exits 0 and prints the Dutch usage line and section headings on stdout.
        run = runTool({"--help"}, {}, program);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith("Gebruik: veltrano-report [opties] BEELDBESTAND...\n"),
                 run.out.constData());
        QVERIFY(run.out.contains("\nOpties:\n"));
        QVERIFY(run.out.contains("\nArgumenten:\n"));
        QVERIFY(run.out.contains("--summary"));
    }
};

QTEST_GUILESS_MAIN(TestReportTool)
#include "tst_report_tool.moc"
