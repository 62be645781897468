#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QLineF>
#include <QRect>
#include <QVector>
#include <qcustomplot.h>

#include "chart/envelope.h"
#include "chart/plainplottable.h"

namespace veltrano {

// A sample series drawn from its min/max pyramid: only the reduced points of the visible
// range reach the painter. Stretches of the line that stay inside one pixel column are drawn
// as one filled column of pixels, so a run of thousands of samples costs no more than its
// height.
class EnvelopeSeries : public PlainPlottable {
public:
    EnvelopeSeries(QCPAxis* key, QCPAxis* value) : PlainPlottable(key, value) {}

    // A fill hands the series its pyramid, which replaces the last one.
    void setEnvelope(Envelope envelope) { envelope_ = std::move(envelope); }
    const Envelope& envelope() const { return envelope_; }
    // Where the series stands on the time axis: its samples' times plus this, in the unit.
    void setKeyOffset(double offset) { offset_ = offset; }
    double keyOffset() const { return offset_; }
    // The points of the last drawing, in axis coordinates (for the value tip).
    const std::vector<Envelope::Point>& drawnPoints() const { return drawn_; }

    // The last drawing again with a wider pen, on any painter, and the pixels it covers.
    void drawHighlight(QPainter& painter) const;
    QRect highlightBounds() const;

    // Pixel distance from pos to the line through the samples, looked up in the pyramid over
    // the columns within tolerance of pos; empty when farther than tolerance.
    std::optional<double> distanceTo(QPointF pos, double tolerance) const;

    QCPRange getKeyRange(bool& found, QCP::SignDomain) const override;
    QCPRange getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const override;

protected:
    void draw(QCPPainter* painter) override;

private:
    Envelope envelope_;
    double offset_ = 0;
    std::vector<Envelope::Point> drawn_;
    QVector<QLineF> lines_;
    QVector<QRect> spans_;
};

// Cuts a segment to the rectangle; false when nothing of it is inside. Far-away ends would
// otherwise reach the rasteriser with huge coordinates.
bool clipLine(QLineF& line, const QRectF& r);

} // namespace veltrano
