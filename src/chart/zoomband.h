#pragma once

#include <QPoint>
#include <QRect>
#include <qcustomplot.h>

namespace veltrano {

// The red rectangle while the user drags a zoom: from the press point to the mouse.
class ZoomBand : public QCPLayerable {
public:
    explicit ZoomBand(QCustomPlot* plot);

    // Shows the rectangle with these two corners, in plot-widget pixels.
    void showBetween(QPoint from, QPoint to);
    void hide() { setVisible(false); }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    QRect rect_;
};

} // namespace veltrano
