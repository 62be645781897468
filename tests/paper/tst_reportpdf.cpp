#include <numeric>

#include <QBuffer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include "analysis/daily.h"
#include "chart/chartview.h"
#include "chart/paperchart.h"
#include "paper/reportpdf.h"
#include "paper/reportview.h"
#include "pdftext.h"
#include "processingfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Half an hour at 12.3 V, then `events` over-voltages of eight minutes, each followed by four
// minutes at 12.3 V; a temperature of 20 °C. Samples every minute, from 14 March 2025 08:00.
ProcessedImage overVoltages(int events) {
    ImageBuilder b = minuteRecording();
    b.voltage(12.3, 30);
    for (int i = 0; i < events; ++i)
        b.voltage(13.0, 8).voltage(12.3, 4);
    b.done();
    ProcessingSettings settings = dutchSettings(1);
    settings.periodStart = QDateTime(QDate(2025, 3, 14), QTime(8, 0));
    settings.periodEnd = QDateTime(QDate(2025, 3, 20), QTime(8, 0));
    settings.imageSource = QStringLiteral("accu.img");
    return process(b, settings);
}

const QDateTime kMade(QDate(2025, 3, 20), QTime(16, 45));

PdfText reportPdfOf(const ProcessingResult& run, const QStringList& notes = {}) {
    QPlainTextEdit box;
    setUpReportBox(&box);
    const std::unique_ptr<ChartView> chart = fullViewChart(run);
    const std::optional<ReportPdfText> text = reportPdfText(run, reportStyle(&box), notes);
    if (!text)
        qFatal("no report text");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (auto error = writeReportPdf(*text, recordReportPdfDrawings(*chart, run),
                                    reportPdfFrame(run.settings, kMade), buffer))
        qFatal("%s", qPrintable(*error));
    return readPdf(bytes);
}

// What each page shows under its frame, without blanks. A page's frame runs from the image's
// source to its "pagina N van M".
QStringList pageBodies(const PdfText& pdf) {
    QStringList bodies;
    static const QRegularExpression pageNumber(QStringLiteral("^pagina(\\d+)van(\\d+)$"));
    bool inFrame = false;
    for (const QString& shown : pdf.shown) {
        const QRegularExpressionMatch m = pageNumber.match(shown);
        if (m.hasMatch()) {
            // The pages come in their order, each counting all of them.
            if (m.captured(1).toInt() != bodies.size() + 1 || m.captured(2).toInt() != pdf.pages)
                qFatal("page %s where %lld was due", qPrintable(shown), bodies.size() + 1);
            bodies << QString();
            inFrame = false;
        } else if (shown.startsWith(QStringLiteral("Bron:"))) {
            inFrame = true;
        } else if (!inFrame && !bodies.isEmpty()) {
            bodies.last() += shown;
        }
    }
    return bodies;
}

// The event numbers of the blocks on a page, in their order.
QList<int> eventNumbers(const QString& body) {
    QList<int> numbers;
    static const QRegularExpression number(QStringLiteral("Calamiteitnummer(\\d+)"));
    for (auto it = number.globalMatch(body); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    return numbers;
}

} // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(dutch()); }
    void pagesInTheirOrderUnderTheirFrame_data();
    void pagesInTheirOrderUnderTheirFrame();
    void frameTexts_data();
    void frameTexts();
    void cancelledTextIsNotMade();
};

void ReportPdfTest::pagesInTheirOrderUnderTheirFrame_data() {
    QTest::addColumn<int>("events");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("no events: no event pages") << 0 << QStringList();
    QTest::newRow("three events on one page, two notes")
        << 3
        << QStringList{"14-03-2025 09:00:00: Lader vervangen (anna, 14-03-2025 10:12:00)",
                       "14-03-2025 10:00:00 – 14-03-2025 11:00:00: Cel 4 warm (piet, "
                       "15-03-2025 08:00:00)"};
    QTest::newRow("events over several pages") << 150 << QStringList();
}

// Every page framed by the image's source, the run's settings, the day of making and its
// number. First the report's summary with the days, then a page "Verdeling" with the bands,
// then every event block once in number order, and last the chart of the whole recording.
void ReportPdfTest::pagesInTheirOrderUnderTheirFrame() {
    QFETCH(int, events);
    QFETCH(QStringList, notes);
    const ProcessedImage run = overVoltages(events);
    QCOMPARE(run->eventCount, events);
    const PdfText pdf = reportPdfOf(*run, notes);
    const QStringList bodies = pageBodies(pdf);
    QCOMPARE(bodies.size(), pdf.pages);
    QVERIFY(pdf.pages >= 3);
    for (const char* frame :
         {"Bron:accu.img",
          "Tijdfilterspanning5minutenTijdfiltertemperatuur5minutenTijdeenheidminuten",
          "Gemaaktop20-03-202516:45"})
        QCOMPARE(pdf.shown.count(QString::fromUtf8(frame)), pdf.pages);

    // The summary: the report's reserved lines, then the days.
    const qsizetype bands = bodies.indexOf(QRegularExpression(QStringLiteral("Verdeling.*")));
    QVERIFY2(bands >= 1, qPrintable(bodies.join('|')));
    const QString summary = bodies.mid(0, bands).join(QString());
    qsizetype at = 0;
    for (const QString& part :
         {run.line(int(FixedLine::AverageVoltage)), run.line(int(FixedLine::EventCount)),
          QString("Spanningperdag"), QString("2025-03-14"), QString("Temperatuurperdag"),
          QString("2025-03-14")}) {
        at = summary.indexOf(withoutBlanks(part), at);
        QVERIFY2(at >= 0, qPrintable(part));
    }
    // A row per day in each table.
    QCOMPARE(run->days.size(), std::size_t(events == 150 ? 2 : 1));
    for (const DayRow& day : run->days)
        QCOMPARE(summary.count(day.date.toString(Qt::ISODate)), 2);
    QVERIFY(eventNumbers(summary).isEmpty());
    // The notes after the days, in their order; no heading without them.
    QCOMPARE(summary.contains("Notities"), !notes.isEmpty());
    for (const QString& note : notes) {
        at = summary.indexOf(withoutBlanks(note), at);
        QVERIFY2(at >= 0, qPrintable(note));
    }

    // The bands: 12.3 and 13.0 V, 20 °C, with the time above, between and below the limits.
    const QString& bandPage = bodies[bands];
    for (const char* part : {"Spanning(V)", "Temperatuur(°C)",
                             "Boven12,60V:", "Onder12,00V:", "Boven35,0°C:", "Onder0,0°C:"})
        QVERIFY2(bandPage.contains(QString::fromUtf8(part)), qPrintable(bandPage));

    // The event blocks, each once, in number order, on the pages between.
    QList<int> numbers;
    for (qsizetype page = bands + 1; page < bodies.size() - 1; ++page) {
        QVERIFY2(!eventNumbers(bodies[page]).isEmpty(), qPrintable(bodies[page]));
        numbers << eventNumbers(bodies[page]);
    }
    QList<int> all(events);
    std::iota(all.begin(), all.end(), 1);
    QCOMPARE(numbers, all);
    // Every line of them once, none lost or repeated at a page's edge.
    QString eventLines;
    for (std::size_t i = kReservedReportLines; i < run->report.lines().size(); ++i)
        eventLines += withoutBlanks(run->report.lines()[i].text);
    QCOMPARE(bodies.mid(bands + 1, bodies.size() - bands - 2).join(QString()), eventLines);
    QCOMPARE(bodies.size() - bands - 2 > 1, events == 150);

    // The chart alone on the last page, in the run's unit, with its limits in the legend.
    const QString& chartPage = bodies.last();
    for (const char* part : {"Spanning(V)", "temperatuur(°C)", "minuten", "Overspanning"})
        QVERIFY2(chartPage.contains(QString::fromUtf8(part)), qPrintable(chartPage));
    QVERIFY(eventNumbers(chartPage).isEmpty());
}

void ReportPdfTest::frameTexts_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("timeUnit");
    QTest::addColumn<int>("filterUnit");
    QTest::addColumn<QStringList>("expected"); // source, limits, filters, made
    QTest::newRow("a file, Dutch settings")
        << dutch() << imageSourceOfFile(QStringLiteral("/home/jan/metingen/accu 3.img")) << 1 << 0
        << QStringList{"Bron: accu 3.img",
                       "Overspanning 12,6 V   Onderspanning 12 V   Temperatuur bovengrens 35 "
                       "\u00B0C   Temperatuur ondergrens 0 \u00B0C",
                       "Tijdfilter spanning 5 minuten   Tijdfilter temperatuur 5 minuten   "
                       "Tijdeenheid minuten",
                       "Gemaakt op 20-03-2025 16:45"};
    QTest::newRow("a download, decimal point, hours, filters in hours")
        << QLocale::c() << imageSourceOfDownload(QDateTime(QDate(2025, 3, 9), QTime(7, 5, 3))) << 2
        << 1
        << QStringList{"Bron: Download 09-03-2025 07:05:03",
                       "Overspanning 12.6 V   Onderspanning 12 V   Temperatuur bovengrens 35 "
                       "\u00B0C   Temperatuur ondergrens 0 \u00B0C",
                       "Tijdfilter spanning 5 uren   Tijdfilter temperatuur 5 uren   "
                       "Tijdeenheid uren",
                       "Gemaakt op 20-03-2025 16:45"};
    QTest::newRow("no source known")
        << dutch() << QString() << 4 << 0 << QStringList{"Bron: onbekend", {}, {}, {}};
}

// The header names the image and the run's settings as they were typed; the footer the
// moment of making.
void ReportPdfTest::frameTexts() {
    QFETCH(QLocale, locale);
    QFETCH(QString, source);
    QFETCH(int, timeUnit);
    QFETCH(int, filterUnit);
    QFETCH(QStringList, expected);
    ProcessingSettings settings = ProcessingSettings::defaults(locale);
    settings.imageSource = source;
    settings.timeUnit = timeUnit;
    settings.voltageTimeFilterUnit = settings.temperatureTimeFilterUnit = filterUnit;
    const ReportPdfFrame frame = reportPdfFrame(settings, kMade);
    QCOMPARE(frame.source, expected[0]);
    if (!expected[1].isEmpty()) {
        QCOMPARE(frame.limits, expected[1]);
        QCOMPARE(frame.filters, expected[2]);
        QCOMPARE(frame.made, expected[3]);
    }
    QVERIFY(frame.filters.endsWith(
        QStringLiteral("Tijdeenheid ") +
        QStringList{"seconden", "minuten", "uren", "dagen", "weken"}[timeUnit]));
}

// An export that is cancelled while its text is laid out stops there.
void ReportPdfTest::cancelledTextIsNotMade() {
    const ProcessedImage run = overVoltages(800);
    QVERIFY(run->report.lines().size() > 4096 + kReservedReportLines);
    QPlainTextEdit box;
    setUpReportBox(&box);
    QVERIFY(!reportPdfText(*run, reportStyle(&box), {}, [] { return true; }));
    const std::optional<ReportPdfText> text =
        reportPdfText(*run, reportStyle(&box), {}, [] { return false; });
    QVERIFY(text && text->summary && text->events);
    QCOMPARE(text->events->blockCount(), int(run->report.lines().size()) - kReservedReportLines);
}

QTEST_MAIN(ReportPdfTest)
#include "tst_reportpdf.moc"
