/*
 * Turns the chart into a picture file. The format comes from the file name's extension.
 * recordChartPicture draws the chart once into a QPicture at its on-screen size, or at a fixed
 * size if it was never shown, and notes the screen's pixel ratio. writeChartPicture replays that
 * recording onto a PNG image, an SVG generator or a one-page PDF of the same size.
 * saveChartPicture chains these steps into an in-memory buffer and passes the bytes to saveBytes,
 * so a failed drawing returns before any file is written.
 */
#include "chart/chartpicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/chartview.h"
#include "chart/printing.h"
#include "recording/safesave.h"

namespace veltrano {

namespace {

// The size a chart that was never laid out (one made for paper, a test's) is pictured at.
constexpr QSize kUnshownChartSize(921, 599);
// Fine enough that a vector drawing laid out at screen size loses nothing.
constexpr int kPdfResolution = 1200;

} // namespace

std::optional<PictureFormat> pictureFormatFor(const QString& path) {
    // The extension is compared in lower case: "Grafiek.PNG" gives Png, while a name without a dot
    // gives no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return std::nullopt;
}

QString pictureFormatMessage() {
    return QCoreApplication::translate("veltrano::ChartPicture",
                                       "Een afbeelding van de grafiek wordt opgeslagen als PNG, "
                                       "SVG of PDF: kies een naam die eindigt op .png, .svg of "
                                       ".pdf.");
}

QSize pictureSize(const ChartView& chart) {
    const QSize shown = chart.size();
    // A hidden chart, or one with an empty size, is pictured at 921×599.
    return chart.isVisible() && !shown.isEmpty() ? shown : kUnshownChartSize;
}

ChartPicture recordChartPicture(ChartView& chart, PictureFormat format) {
    ChartPicture picture;
    picture.format = format;
    picture.size = pictureSize(chart);
    // The ratio is used only by the PNG branch, to write at the screen's sharpness.
    picture.pixelRatio = chart.devicePixelRatioF();
    chart.record(picture.drawing, picture.size);
    return picture;
}

std::optional<QString> writeChartPicture(const ChartPicture& picture, QIODevice& device) {
    const QSize size = picture.size;
    const QString unwritable = QCoreApplication::translate(
        "veltrano::ChartPicture", "de afbeelding kan niet worden getekend");
    switch (picture.format) {
    case PictureFormat::Png: {
        // The image's size is in device pixels: 921×599 at ratio 2 gives 1842×1198, and the pixel
        // ratio keeps the drawing in logical coordinates.
        QImage image(size * picture.pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(picture.pixelRatio);
        {
            QPainter painter(&image);
            painter.drawPicture(0, 0, picture.drawing);
        }
        QImageWriter writer(&device, "png");
        if (!writer.write(image))
            return writer.errorString();
        return std::nullopt;
    }
    case PictureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        // The same size and view box with 96 dpi make one logical pixel one SVG unit.
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(QCoreApplication::translate("veltrano::ChartPicture", "Grafiek"));
        QPainter painter;
        if (!painter.begin(&svg))
            return unwritable;
        painter.drawPicture(0, 0, picture.drawing);
        painter.end();
        return std::nullopt;
    }
    case PictureFormat::Pdf: {
        QPdfWriter pdf(&device);
        pdf.setResolution(kPdfResolution);
        pdf.setTitle(QCoreApplication::translate("veltrano::ChartPicture", "Grafiek"));
        pdf.setCreator(QStringLiteral("Veltrano"));
        // A page of the chart's size, a logical pixel being 1/96 inch.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point,
                                                QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return unwritable;
        // The scale 1200/96 = 12.5 device units per logical pixel fills the page at this
        // resolution.
        drawChart(painter, {picture.drawing, QPoint(0, 0), kPdfResolution / 96.0});
        painter.end();
        return std::nullopt;
    }
    }
    // Reached only by a format value the switch does not list.
    return unwritable;
}

std::optional<QString> saveChartPicture(ChartView& chart, const QString& path) {
    const auto format = pictureFormatFor(path);
    if (!format)
        return pictureFormatMessage();
    QByteArray bytes;
    // The file's bytes are collected in memory first; saveBytes writes them only after drawing
    // succeeded.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (auto error = writeChartPicture(recordChartPicture(chart, *format), buffer))
        return cannotSave(path, *error);
    return saveBytes(path, bytes);
}

} // namespace veltrano
