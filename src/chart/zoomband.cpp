/*
 * Draws a one-pixel red outline, without antialiasing, on the plot's overlay layer; it stays
 * hidden until showBetween gives it a rectangle.
 */
#include "chart/zoomband.h"

namespace veltrano {

ZoomBand::ZoomBand(QCustomPlot* plot) : QCPLayerable(plot, QStringLiteral("overlay")) {
    setVisible(false);
}

void ZoomBand::showBetween(QPoint from, QPoint to) {
    // Normalized so that a drag up or to the left still gives a rectangle with a positive width
    // and height.
    rect_ = QRect(from, to).normalized();
    setVisible(true);
}

void ZoomBand::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

void ZoomBand::draw(QCPPainter* painter) {
    painter->setPen(QPen(QColor(255, 0, 0), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect_);
}

} // namespace veltrano
