/*
 * Builds the PDF report in stages. reportPdfText lays the report's lines into a summary document,
 * with day tables and notes, and an optional events document. recordReportPdfDrawings records the
 * main chart and two band charts for later drawing, and reportPdfFrame composes the header and
 * footer texts. writeReportPdf lays the documents out on A4 pages and paints the summary pages,
 * one band page, the event pages and a chart page, each framed by drawFrame. saveReportPdf runs
 * all stages into a memory buffer and hands the bytes to saveBytes.
 */
#include "paper/reportpdf.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "analysis/csvwriter.h"
#include "analysis/daily.h"
#include "analysis/filterfields.h"
#include "analysis/processing.h"
#include "chart/bandchart.h"
#include "paper/reportview.h"
#include "recording/safesave.h"
#include "recording/timeunits.h"

namespace veltrano {

namespace {

// The laid-out size of a band chart with its figures, in screen pixels.
constexpr QSize kBandDrawingSize(760, 330);

// Page geometry at the PDF's resolution: the header above the body, the footer below it.
struct PageGeometry {
    QRectF page;
    QRectF header;
    QRectF body;
    QRectF footer;
};

PageGeometry pageGeometry() {
    // The paint rect already excludes the layout's 2 mm margins, and mm converts millimetres to
    // pixels at kReportPdfResolution. The header spans 8 to 22 mm from the top, and the body runs
    // from 26 mm to 22 mm above the bottom. The footer spans 18 to 8 mm above the bottom. All
    // three are 18 mm in from each side.
    const QRect paint = reportPdfLayout().paintRectPixels(kReportPdfResolution);
    const double mm = kReportPdfResolution / 25.4;
    PageGeometry g;
    g.page = QRectF(0, 0, paint.width(), paint.height());
    const double left = 18 * mm, right = g.page.width() - 18 * mm;
    g.header = QRectF(QPointF(left, 8 * mm), QPointF(right, 22 * mm));
    g.body = QRectF(QPointF(left, 26 * mm), QPointF(right, g.page.height() - 22 * mm));
    g.footer =
        QRectF(QPointF(left, g.page.height() - 18 * mm), QPointF(right, g.page.height() - 8 * mm));
    return g;
}

QString unitText(FilterField field) {
    // Every field other than the two voltage limits gets °C.
    const bool voltage = field == FilterField::OverVoltage || field == FilterField::UnderVoltage;
    return voltage ? QStringLiteral(" V") : QStringLiteral(" \u00B0C");
}

// A unit's word in the language shown; the exports write the Dutch one.
QString plural(const auto& units, int index) {
    // An out-of-range index is clamped to the nearest unit: -1 gives the first unit, and a too
    // large index gives the last.
    const int i = std::clamp(index, 0, int(units.size()) - 1);
    return QCoreApplication::translate("veltrano::TimeUnits", units[std::size_t(i)].plural);
}

// A limit's or a filter's caption as the window shows it beside its edit.
QString filterCaption(FilterField field) {
    return QCoreApplication::translate("veltrano::FilterFields", filterField(field).caption);
}

void addLine(QTextCursor& cursor, const QString& text, const QTextCharFormat& format, bool first) {
    // The first line fills the document's existing empty block and each later line opens a new
    // one, so no blank line leads the document.
    if (!first)
        cursor.insertBlock();
    // The block's own char format is set too, so the block carries the line's colour even where
    // the text is empty.
    cursor.setBlockCharFormat(format);
    cursor.insertText(text, format);
}

// The report's lines from `begin` to `end` in their colours.
std::unique_ptr<QTextDocument> linesDocument(const ProcessingResult& run, const ReportStyle& style,
                                             std::size_t begin, std::size_t end,
                                             const std::function<bool()>& cancelled) {
    QTextCharFormat normal;
    normal.setForeground(Qt::black);
    QTextCharFormat red;
    red.setForeground(kReportRed);
    auto doc = std::make_unique<QTextDocument>();
    // No undo history is kept while possibly thousands of lines are inserted.
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(style.font);
    QTextOption option = style.textOption;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    // Zero margin so the text starts exactly at the body's edge, which drawTextPage uses as its
    // origin.
    doc->setDocumentMargin(0);
    QTextCursor cursor(doc.get());
    cursor.beginEditBlock();
    const auto& lines = run.report.lines();
    // Clamped, so a range past the end, such as kReservedReportLines on a short report, takes only
    // the lines that exist; begin at or past end gives an empty document.
    end = std::min(end, lines.size());
    for (std::size_t i = begin; i < end; ++i) {
        // Cancellation is polled once every 4096 lines, at i - begin = 4095, 8191 and so on; a
        // cancel returns nullptr and the partly built document is destroyed.
        if (cancelled && (i - begin) % 4096 == 4095 && cancelled())
            return nullptr;
        addLine(cursor, lines[i].text, lines[i].red ? red : normal, i == begin);
    }
    cursor.endEditBlock();
    return doc;
}

// The run's days as two tables, one per quantity, under the summary.
void addDayTables(QTextDocument& doc, const ProcessingResult& run) {
    if (run.days.empty())
        return;
    // Day figures use the decimal separator of the run's CSV locale.
    const char decimal = CsvStyle::of(run.settings.locale).decimal;
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    // A size smaller than the report's, for fourteen figures a day.
    QTextCharFormat plain;
    plain.setFontPointSize(doc.defaultFont().pointSizeF() * 7 / 8);
    QTextCharFormat cellHeading = plain;
    cellHeading.setFontWeight(QFont::Bold);
    // Column indices into kDayColumns. The voltage table shows 0, 1 to 6 and 13, and the
    // temperature table shows 0 and 7 to 12. Each row of widths has one share per column and sums
    // to 100.
    const std::array<std::vector<int>, 2> tables{
        {{0, 1, 2, 3, 4, 5, 6, 13}, {0, 7, 8, 9, 10, 11, 12}}};
    // Shares of the width, so that the long headings keep their words whole.
    const std::array<std::vector<double>, 2> widths{
        {{11, 15, 11, 13, 11, 13, 13, 13}, {12, 18, 13, 14, 13, 14, 16}}};
    const std::array<QString, 2> titles{
        QCoreApplication::translate("veltrano::ReportPdf", "Spanning per dag"),
        QCoreApplication::translate("veltrano::ReportPdf", "Temperatuur per dag")};
    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    for (std::size_t t = 0; t < tables.size(); ++t) {
        // An empty block first, as a gap after the previous content, then the heading's own block.
        cursor.insertBlock();
        cursor.insertBlock(QTextBlockFormat(), heading);
        cursor.insertText(titles[t], heading);
        const std::vector<int>& columns = tables[t];
        QList<QTextLength> columnWidths;
        for (double share : widths[t])
            columnWidths << QTextLength(QTextLength::PercentageLength, share);
        format.setColumnWidthConstraints(columnWidths);
        // One header row, which QTextTableFormat repeats after a page break, plus one row per day.
        QTextTable* table =
            cursor.insertTable(int(run.days.size()) + 1, int(columns.size()), format);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            QTextCursor cell = table->cellAt(0, int(c)).firstCursorPosition();
            // In the language shown; the dagen export writes the Dutch headings.
            cell.insertText(QCoreApplication::translate("veltrano::DayTable",
                                                        kDayColumns[std::size_t(columns[c])]),
                            cellHeading);
        }
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        for (std::size_t r = 0; r < run.days.size(); ++r) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                QTextCursor cell = table->cellAt(int(r) + 1, int(c)).firstCursorPosition();
                // All columns but the first are right-aligned.
                if (c > 0)
                    cell.setBlockFormat(right);
                cell.insertText(dayCellText(run.days[r], columns[c], decimal), plain);
            }
        }
        // Leaves the table, so the next heading follows it instead of landing in its last cell.
        cursor.movePosition(QTextCursor::End);
    }
}

// The notes under "Notities" at the summary's end, a paragraph each.
void addNotes(QTextDocument& doc, const QStringList& notes) {
    if (notes.isEmpty())
        return;
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    cursor.insertBlock();
    cursor.insertBlock(QTextBlockFormat(), heading);
    cursor.insertText(QCoreApplication::translate("veltrano::ReportPdf", "Notities"), heading);
    for (const QString& note : notes) {
        // A default char format keeps each note from inheriting the bold heading.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(note, QTextCharFormat());
    }
}

// Lays `doc` out on pages of the body's size at the device's resolution.
void layOut(QTextDocument& doc, QPaintDevice& device, const QRectF& body) {
    // With the PDF writer as paint device, fonts are measured at its resolution, so the page
    // breaks match what is painted; the page size makes pageCount count body-sized pages.
    doc.documentLayout()->setPaintDevice(&device);
    doc.setPageSize(body.size());
}

void drawTextPage(QPainter& painter, QTextDocument& doc, const QRectF& body, int page) {
    painter.save();
    // Page n is the document band from n × body height to (n + 1) × body height. Translating by
    // body.top() - view.top() places that band in the body. Example: with a body 1000 px high,
    // page 2 shows document y 2000 to 3000 at the body's top.
    const QRectF view(0, page * body.height(), body.width(), body.height());
    painter.translate(body.left(), body.top() - view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout also draws the lines that only touch the clip's edge: the first line of the
    // next page would be drawn here too, clipped away yet in the PDF's text a second time.
    context.clip = view.adjusted(0, 1, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

// A band chart's drawing, kept in proportion, at the top of `area`.
void drawBands(QPainter& painter, const QPicture& picture, const QRectF& area) {
    // The smaller ratio keeps the proportions. Example: an area of 1520 × 1000 against 760 × 330
    // gives min(2, 3.03) = 2.
    const double scale = std::min(area.width() / kBandDrawingSize.width(),
                                  area.height() / kBandDrawingSize.height());
    drawChart(painter, {picture, area.topLeft().toPoint(), scale});
}

void drawFrame(QPainter& painter, const QFont& font, const PageGeometry& g,
               const ReportPdfFrame& frame, int page, int pages) {
    painter.save();
    // The pen width follows the resolution: 2 px at 300 dpi.
    painter.setPen(QPen(Qt::black, kReportPdfResolution / 150.0));
    QFont bold = font;
    bold.setBold(true);
    // Measured on the painter's device, so the three header rows and the footer text are spaced at
    // the PDF's resolution.
    const double line = QFontMetricsF(font, painter.device()).height();
    painter.setFont(bold);
    painter.drawText(QRectF(g.header.left(), g.header.top(), g.header.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, frame.source);
    painter.setFont(font);
    painter.drawText(QRectF(g.header.left(), g.header.top() + line, g.header.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, frame.limits);
    painter.drawText(QRectF(g.header.left(), g.header.top() + 2 * line, g.header.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, frame.filters);
    painter.drawLine(g.header.bottomLeft(), g.header.bottomRight());
    painter.drawLine(g.footer.topLeft(), g.footer.topRight());
    // Half a line below the footer's rule, with the creation text on the left and the page count
    // on the right of the same row.
    const QRectF text(g.footer.left(), g.footer.top() + line / 2, g.footer.width(), line);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, frame.made);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
                     QCoreApplication::translate("veltrano::ReportPdf", "pagina %1 van %2")
                         .arg(page)
                         .arg(pages));
    painter.restore();
}

} // namespace

QString imageSourceOfFile(const QString& path) {
    return QFileInfo(path).fileName();
}

// Not translated: the archive keeps this as the download's name.
QString imageSourceOfDownload(const QDateTime& ended) {
    return QStringLiteral("Download ") + ended.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

QPageLayout reportPdfLayout() {
    // pageGeometry derives its rectangles from this same layout, so the writer's pages and the
    // drawn geometry agree.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(2, 2, 2, 2),
                       QPageLayout::Millimeter);
}

ReportPdfFrame reportPdfFrame(const ProcessingSettings& settings, const QDateTime& made) {
    ReportPdfFrame frame;
    // An empty imageSource is shown as "onbekend".
    frame.source = QCoreApplication::translate("veltrano::ReportPdf", "Bron: ") +
                   (settings.imageSource.isEmpty()
                        ? QCoreApplication::translate("veltrano::ReportPdf", "onbekend")
                        : settings.imageSource);
    QStringList limits;
    for (FilterField field : kLimitFields)
        limits << filterCaption(field) + QLatin1Char(' ') + settings.filterText(field).trimmed() +
                      unitText(field);
    frame.limits = limits.join(QStringLiteral("   "));
    const auto filter = [&](FilterField field, int unit) {
        return filterCaption(field) + QLatin1Char(' ') + settings.filterText(field).trimmed() +
               QLatin1Char(' ') + plural(kFilterUnits, unit);
    };
    frame.filters =
        QStringList{filter(FilterField::VoltageTimeFilter, settings.voltageTimeFilterUnit),
                    filter(FilterField::TemperatureTimeFilter, settings.temperatureTimeFilterUnit),
                    QCoreApplication::translate("veltrano::ReportPdf", "Tijdeenheid ") +
                        plural(kTimeUnits, settings.timeUnit)}
            .join(QStringLiteral("   "));
    frame.made = QCoreApplication::translate("veltrano::ReportPdf", "Gemaakt op ") +
                 made.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    return frame;
}

ReportPdfDrawings recordReportPdfDrawings(ChartView& chart, const ProcessingResult& run) {
    ReportPdfDrawings drawings;
    const PageGeometry g = pageGeometry();
    // The main chart takes the top 60 % of the body's height.
    const QRectF chartArea(g.body.left(), g.body.top(), g.body.width(), g.body.height() * 0.6);
    drawings.chartPage = recordChart(chart, chartArea.toRect(), kReportPdfResolution);
    const Limits& l = run.limits;
    // Each band chart is sized and recorded at kBandDrawingSize, and drawBands scales it later to
    // its area; the long double limits are narrowed to double for the chart.
    const auto record = [](QPicture& picture, BandChart::Quantity quantity, const BandTable& bands,
                           long double lower, long double upper) {
        BandChart bandChart(quantity);
        bandChart.resize(kBandDrawingSize);
        bandChart.show(bands, double(lower), double(upper));
        bandChart.record(picture, kBandDrawingSize);
    };
    record(drawings.voltageBands, BandChart::Voltage, run.voltageBands, l.underVoltage,
           l.overVoltage);
    record(drawings.temperatureBands, BandChart::Temperature, run.temperatureBands,
           l.underTemperature, l.overTemperature);
    return drawings;
}

std::optional<ReportPdfText> reportPdfText(const ProcessingResult& run, const ReportStyle& style,
                                           const QStringList& notes,
                                           const std::function<bool()>& cancelled) {
    ReportPdfText text;
    // Lines before kReservedReportLines form the summary; any lines after them form the events
    // document, which otherwise stays null and gives zero event pages.
    text.summary = linesDocument(run, style, 0, kReservedReportLines, cancelled);
    if (!text.summary)
        return std::nullopt;
    addDayTables(*text.summary, run);
    addNotes(*text.summary, notes);
    if (run.report.lines().size() > std::size_t(kReservedReportLines)) {
        text.events =
            linesDocument(run, style, kReservedReportLines, run.report.lines().size(), cancelled);
        if (!text.events)
            return std::nullopt;
    }
    return text;
}

std::optional<QString> writeReportPdf(const ReportPdfText& text, const ReportPdfDrawings& drawings,
                                      const ReportPdfFrame& frame, QIODevice& device) {
    QPdfWriter pdf(&device);
    pdf.setResolution(kReportPdfResolution);
    pdf.setPageLayout(reportPdfLayout());
    pdf.setTitle(QCoreApplication::translate("veltrano::ReportPdf", "rapport"));
    pdf.setCreator(QStringLiteral("Veltrano"));
    const PageGeometry g = pageGeometry();
    layOut(*text.summary, pdf, g.body);
    if (text.events)
        layOut(*text.events, pdf, g.body);
    const int summaryPages = text.summary->pageCount();
    const int eventPages = text.events ? text.events->pageCount() : 0;
    // Summary pages, one band page, event pages and one chart page: 3 summary and 5 event pages
    // give 10. The total is known before painting, so every footer can show it.
    const int pages = summaryPages + 1 + eventPages + 1;

    QPainter painter;
    if (!painter.begin(&pdf))
        return QCoreApplication::translate("veltrano::ReportPdf",
                                           "het rapport kan niet worden getekend");
    int page = 0;
    // The first page needs no newPage because the writer starts on one; each page is numbered and
    // framed before its content is drawn.
    const auto nextPage = [&] {
        if (page > 0 && !pdf.newPage())
            return false;
        ++page;
        drawFrame(painter, text.summary->defaultFont(), g, frame, page, pages);
        return true;
    };
    // drawn turns false at the first failed newPage; the assignment inside each condition records
    // that failure, and no later page is drawn.
    bool drawn = true;
    for (int i = 0; drawn && i < summaryPages; ++i)
        if ((drawn = nextPage()))
            drawTextPage(painter, *text.summary, g.body, i);
    if (drawn && (drawn = nextPage())) {
        QFont bold = text.summary->defaultFont();
        bold.setBold(true);
        painter.setFont(bold);
        const double line = QFontMetricsF(bold, &pdf).height();
        painter.drawText(QRectF(g.body.left(), g.body.top(), g.body.width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QCoreApplication::translate("veltrano::ReportPdf", "Verdeling"));
        // The title plus one blank line take 2 × line; the rest splits into equal halves, voltage
        // above temperature.
        const double half = (g.body.height() - 2 * line) / 2;
        drawBands(painter, drawings.voltageBands,
                  QRectF(g.body.left(), g.body.top() + 2 * line, g.body.width(), half));
        drawBands(painter, drawings.temperatureBands,
                  QRectF(g.body.left(), g.body.top() + 2 * line + half, g.body.width(), half));
    }
    for (int i = 0; drawn && i < eventPages; ++i)
        if ((drawn = nextPage()))
            drawTextPage(painter, *text.events, g.body, i);
    if (drawn && (drawn = nextPage()))
        drawChart(painter, drawings.chartPage);
    // end() is evaluated first, so the painter is ended even when a page failed.
    if (!painter.end() || !drawn)
        return QCoreApplication::translate("veltrano::ReportPdf",
                                           "het rapport kan niet worden getekend");
    return std::nullopt;
}

std::optional<QString> saveReportPdf(const ProcessingResult& run, const ReportStyle& style,
                                     ChartView& chart, const QString& path) {
    const std::optional<ReportPdfText> text = reportPdfText(run, style);
    QByteArray bytes;
    // The PDF is built in memory; saveBytes writes the file only when writeReportPdf returned no
    // error.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const ReportPdfFrame frame = reportPdfFrame(run.settings, QDateTime::currentDateTime());
    if (auto error = writeReportPdf(*text, recordReportPdfDrawings(chart, run), frame, buffer))
        return cannotSave(path, *error);
    return saveBytes(path, bytes);
}

} // namespace veltrano
