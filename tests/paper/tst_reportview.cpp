#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "analysis/report.h"
#include "paper/reportview.h"

using namespace veltrano;

namespace {

struct ShownLine {
    QString text;
    QColor colour;
    bool operator==(const ShownLine&) const = default;
};

QList<ShownLine> linesOf(const QTextDocument& doc) {
    QList<ShownLine> lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // An empty block carries its colour in the block's char format.
        const QTextCharFormat format =
            b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
        lines.append({b.text(), format.foreground().color()});
    }
    return lines;
}

// A line starting with '!' is red; the reserved top lines are always normal.
Report reportOf(const QStringList& reserved, const QStringList& events) {
    Report report;
    for (qsizetype i = 0; i < reserved.size(); ++i)
        report.replace(int(i), reserved[i]);
    for (const QString& line : events) {
        report.setRed(line.startsWith('!'));
        report.append(line.startsWith('!') ? line.mid(1) : line);
    }
    return report;
}

const QColor kNormal(10, 20, 30);

ReportStyle styleOf(const QPlainTextEdit& box) {
    ReportStyle style = reportStyle(&box);
    style.normal = kNormal;
    return style;
}

} // namespace

class ReportViewTest : public QObject {
    Q_OBJECT
private slots:
    void documentHoldsEveryLineInItsColour_data();
    void documentHoldsEveryLineInItsColour();
    void documentAndBoxShareTheReportLook();
    void cancelledDocumentIsNotMade();
    void boxTakesOverEachDocument();
};

void ReportViewTest::documentHoldsEveryLineInItsColour_data() {
    QTest::addColumn<QStringList>("reserved");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("a fresh report: the reserved lines only, empty")
        << QStringList{} << QStringList{};
    QTest::newRow("red blocks between normal lines")
        << QStringList{"Periode\t1-1-2025 tot 2-1-2025", "Gemiddelde spanning\t12,40 Volt"}
        << QStringList{"", "!Calamiteit nummer\t1", "!Hoeveelste overspanning\t1",
                       "", "!Calamiteit nummer\t2", "Gemiddelde temperatuur\t20 °C"};
    QTest::newRow("empty red lines keep their colour")
        << QStringList{"Periode"} << QStringList{"!", "!", "", "!Duur\t5 minuten", "!"};
    QTest::newRow("a report that ends red") << QStringList{} << QStringList{"!Extreem\t14,10 Volt"};
}

// One block per line, in the report's order, red lines pure red and the others in the
// style's colour, also where a colour changes at an empty line.
void ReportViewTest::documentHoldsEveryLineInItsColour() {
    QFETCH(QStringList, reserved);
    QFETCH(QStringList, events);
    const Report report = reportOf(reserved, events);
    QPlainTextEdit box;
    setUpReportBox(&box);
    const std::unique_ptr<QTextDocument> doc = reportDocument(report, styleOf(box));
    QVERIFY(doc);

    QList<ShownLine> expected;
    for (const ReportLine& line : report.lines())
        expected.append({line.text, line.red ? QColor(255, 0, 0) : kNormal});
    QCOMPARE(expected.size(), qsizetype(kReservedReportLines) + events.size());
    QCOMPARE(linesOf(*doc), expected);
    QVERIFY(!doc->isUndoRedoEnabled());
}

// The box: Arial 8 pt, tab stops of 170 dialog units (a quarter of the average character
// width each), read only, wrapped at its width. A document made for it takes its font and
// tab stops, so that it lays out on a worker as it will in the box.
void ReportViewTest::documentAndBoxShareTheReportLook() {
    QPlainTextEdit box;
    setUpReportBox(&box);
    QCOMPARE(box.font().family(), QString("Arial"));
    QCOMPARE(box.font().pointSize(), 8);
    const qreal tabStop = 170 * QFontMetricsF(box.font()).averageCharWidth() / 4;
    QCOMPARE(box.tabStopDistance(), tabStop);
    QCOMPARE(reportTabStop(&box), tabStop);
    QVERIFY(box.isReadOnly());
    QCOMPARE(box.lineWrapMode(), QPlainTextEdit::WidgetWidth);

    const std::unique_ptr<QTextDocument> doc =
        reportDocument(reportOf({"Periode"}, {"!Calamiteit nummer\t1"}), reportStyle(&box));
    QCOMPARE(doc->defaultFont(), box.font());
    QCOMPARE(doc->defaultTextOption().tabStopDistance(), tabStop);
    QCOMPARE(linesOf(*doc).first().colour, box.palette().color(QPalette::WindowText));
}

// A run that is cancelled while its report is made gets no document; one that is not gets
// all of it.
void ReportViewTest::cancelledDocumentIsNotMade() {
    QStringList events;
    for (int i = 0; i < 20'000; ++i)
        events << (i % 3 ? QStringLiteral("!Calamiteit nummer\t%1").arg(i) : QString());
    const Report report = reportOf({}, events);
    QPlainTextEdit box;
    setUpReportBox(&box);
    int asked = 0;
    const auto cancelled = [&asked] {
        ++asked;
        return true;
    };
    QVERIFY(!reportDocument(report, reportStyle(&box), cancelled));
    QCOMPARE(asked, 1);
    const std::unique_ptr<QTextDocument> whole =
        reportDocument(report, reportStyle(&box), [] { return false; });
    QVERIFY(whole);
    QCOMPARE(whole->blockCount(), int(report.lines().size()));
    QCOMPARE(whole->lastBlock().text(), events.last().mid(1));
}

// The box takes each document over and lets the one it showed before go: its own first one
// at once, a report's on a later turn, since tens of thousands of blocks take a while to free.
void ReportViewTest::boxTakesOverEachDocument() {
    QPlainTextEdit box;
    setUpReportBox(&box);
    const QPointer<QTextDocument> own = box.document();

    showReport(&box, reportOf({"Periode"}, {"!Calamiteit nummer\t1"}));
    const QPointer<QTextDocument> first = box.document();
    QVERIFY(first != own);
    QCOMPARE(first->parent(), &box);
    QCOMPARE(linesOf(*first).at(kReservedReportLines),
             (ShownLine{"Calamiteit nummer\t1", QColor(255, 0, 0)}));
    QVERIFY(!own);

    std::unique_ptr<QTextDocument> made =
        reportDocument(reportOf({"Tweede"}, {}), reportStyle(&box));
    const QPointer<QTextDocument> second = made.get();
    showReportDocument(&box, std::move(made));
    QCOMPARE(box.document(), second.data());
    QCOMPARE(box.toPlainText().section('\n', 0, 0), QString("Tweede"));
    QVERIFY(first);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(box.findChildren<QTextDocument*>(), QList<QTextDocument*>{second.data()});
}

QTEST_MAIN(ReportViewTest)
#include "tst_reportview.moc"
