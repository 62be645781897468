/*
 * Draws a sample series from its Envelope. Each draw asks the envelope to reduce the visible key
 * range, with the key offset removed, for the axis rect's width, and turns the reduced points into
 * pixels. Each step between neighbouring points becomes part of a one-pixel-wide vertical span
 * when it stays in its column or moves into the next one; otherwise it becomes a clipped line. The
 * points, lines and spans are kept after drawing, so highlightBounds and drawHighlight show the
 * last draw. distanceTo queries the envelope directly instead.
 */
#include "chart/envelopeseries.h"

#include <algorithm>
#include <cmath>

#include "chart/serieslook.h"

namespace veltrano {

// Liang-Barsky.
bool clipLine(QLineF& line, const QRectF& r) {
    // Walks the segment as p1 + t·(dx, dy) for t in 0..1; each edge gives a p and q, with p < 0
    // raising the entry t0 and p > 0 lowering the exit t1.
    const double dx = line.dx(), dy = line.dy();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - r.left(), r.right() - line.x1(), line.y1() - r.top(),
                         r.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge lies wholly outside it when q < 0.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    const QPointF a = line.p1();
    // Example: x from -10 to 10 against a rect spanning x 0..100 gives t0 = 0.5 and t1 = 1, so the
    // result runs from x 0 to 10.
    line = QLineF(a + QPointF(dx, dy) * t0, a + QPointF(dx, dy) * t1);
    return true;
}

QCPRange EnvelopeSeries::getKeyRange(bool& found, QCP::SignDomain) const {
    double lo = 0, hi = 0;
    // Only the key range is shifted by the offset; values are not.
    found = envelope_.timeExtent(lo, hi);
    return QCPRange(lo + offset_, hi + offset_);
}

QCPRange EnvelopeSeries::getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const {
    double lo = 0, hi = 0;
    found = envelope_.valueExtent(lo, hi);
    return QCPRange(lo, hi);
}

void EnvelopeSeries::draw(QCPPainter* painter) {
    QCPAxis* k = keyAxis();
    QCPAxis* v = valueAxis();
    // Cleared before the early return, so a series with no axes or samples highlights nothing.
    drawn_.clear();
    lines_.clear();
    spans_.clear();
    if (!k || !v || envelope_.empty()) {
        return;
    }
    const QCPRange range = k->range();
    // The envelope holds unshifted times, so the offset is taken off the view range here and added
    // back to the points below.
    envelope_.reduce(range.lower - offset_, range.upper - offset_, k->axisRect()->width(), drawn_);
    if (offset_ != 0)
        for (Envelope::Point& p : drawn_)
            p.time += offset_;
    // Only the pieces that cross columns are drawn as lines.
    const QRectF area = QRectF(clipRect()).adjusted(-2, -2, 2, 2);
    QPointF prev;
    double spanColumn = 0, spanTop = 0, spanBottom = 0;
    bool inSpan = false;
    // Emits the current span as a 1-pixel-wide rect trimmed to the area, or nothing if it lies
    // wholly above or below; example: top 10.4 and bottom 13.7 give y 10 with height 4.
    auto closeSpan = [&] {
        if (inSpan && spanBottom >= area.top() && spanTop <= area.bottom()) {
            const int top = int(std::floor(std::max(spanTop, area.top())));
            const int bottom = int(std::floor(std::min(spanBottom, area.bottom())));
            spans_.append(QRect(int(spanColumn), top, 1, bottom - top + 1));
        }
        inSpan = false;
    };
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const QPointF p(k->coordToPixel(drawn_[i].time), v->coordToPixel(drawn_[i].value));
        if (i > 0) {
            const double column = std::floor(prev.x());
            const double next = std::floor(p.x());
            // The area is the clip rect grown by 2 pixels; steps reaching past it, or running
            // backwards, are drawn as lines instead.
            const bool near = prev.x() >= area.left() && p.x() <= area.right();
            if (near && (next == column || next == column + 1)) {
                // Starts a new span at prev's column unless the open span is already there.
                if (!inSpan || spanColumn != column) {
                    closeSpan();
                    spanColumn = column;
                    spanTop = spanBottom = prev.y();
                    inSpan = true;
                }
                // A step into the next column splits where the line crosses the border.
                const double reach =
                    next == column
                        ? p.y()
                        : prev.y() + (p.y() - prev.y()) * (next - prev.x()) / (p.x() - prev.x());
                // Example: prev (10.5, 20) to p (11.5, 30) gives reach 25, so column 10 spans up
                // to 25 and column 11 starts at 25..30.
                spanTop = std::min(spanTop, reach);
                spanBottom = std::max(spanBottom, reach);
                if (next != column) {
                    closeSpan();
                    spanColumn = next;
                    spanTop = std::min(reach, p.y());
                    spanBottom = std::max(reach, p.y());
                    inSpan = true;
                }
            } else {
                // Any open span ends before a line, so spans never cross a gap.
                closeSpan();
                QLineF line(prev, p);
                if (clipLine(line, area)) {
                    lines_.append(line);
                }
            }
        }
        prev = p;
    }
    closeSpan();
    painter->setAntialiasing(false);
    painter->setPen(mPen);
    painter->drawLines(lines_);
    painter->setPen(Qt::NoPen);
    // Spans are filled with the pen's colour and have no outline, so they are not widened.
    painter->setBrush(mPen.color());
    painter->drawRects(spans_);
}

QRect EnvelopeSeries::highlightBounds() const {
    QRectF bounds;
    for (const QLineF& l : lines_) {
        bounds |= QRectF(l.p1(), l.p2()).normalized();
    }
    // Grown by half the highlight width plus one on every side, and by one more on the right and
    // bottom; null when nothing was drawn.
    QRect pixels = bounds.toAlignedRect();
    for (const QRect& r : spans_) {
        pixels |= r;
    }
    const int reach = kHighlightWidth / 2 + 1;
    return pixels.isNull() ? QRect() : pixels.adjusted(-reach, -reach, reach + 1, reach + 1);
}

void EnvelopeSeries::drawHighlight(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(mPen.color(), kHighlightWidth));
    painter.drawLines(lines_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mPen.color());
    const int half = kHighlightWidth / 2;
    for (const QRect& r : spans_) {
        painter.drawRect(r.adjusted(-half, -half, half, half));
    }
}

std::optional<double> EnvelopeSeries::distanceTo(QPointF pos, double tolerance) const {
    QCPAxis* k = keyAxis();
    QCPAxis* v = valueAxis();
    if (!k || !v || envelope_.empty()) {
        return std::nullopt;
    }
    // The tolerance in pixels is turned into a key window with the offset removed; min/max keeps
    // it ordered on a reversed axis.
    const double a = k->pixelToCoord(pos.x() - tolerance) - offset_;
    const double b = k->pixelToCoord(pos.x() + tolerance) - offset_;
    const Envelope::Range r = envelope_.lineExtent(std::min(a, b), std::max(a, b));
    // min > max means no samples lie in that window.
    if (r.min > r.max) {
        return std::nullopt;
    }
    const double y0 = v->coordToPixel(r.max), y1 = v->coordToPixel(r.min);
    const double top = std::min(y0, y1), bottom = std::max(y0, y1);
    // Zero inside the vertical band; example: a band 100..140 and pos.y 95 give 5.
    const double d = pos.y() < top ? top - pos.y() : pos.y() > bottom ? pos.y() - bottom : 0.0;
    if (d > tolerance) {
        return std::nullopt;
    }
    return d;
}

} // namespace veltrano
