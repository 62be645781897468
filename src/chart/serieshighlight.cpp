/*
 * Finds the series under the mouse and paints the hovered one again with a wider pen. Indexes
 * follow ChartView::Series: sample series index samples_ directly, and limit lines index
 * thresholds_ at index − kFirstLimit. seriesAt() picks a series and set() stores it, returning the
 * old and new bounds() as the region to repaint. paint() then draws only current_.
 */
#include "chart/serieshighlight.h"

#include <cmath>

#include <QPainter>
#include <qcustomplot.h>

#include "chart/envelopeseries.h"
#include "chart/limitline.h"
#include "chart/serieslook.h"
#include "chart/thresholdlines.h"

namespace veltrano {

namespace {
// The sample series come first, the limit lines after them.
constexpr int kFirstLimit = ChartView::OverVoltageLimit;
} // namespace

SeriesHighlight::SeriesHighlight(std::array<EnvelopeSeries*, 2> samples,
                                 std::array<LimitLine*, 4> thresholds,
                                 std::function<bool(int)> shown)
    : samples_(samples), thresholds_(thresholds), shown_(std::move(shown)) {}

std::optional<int> SeriesHighlight::seriesAt(QPointF pos) const {
    std::optional<int> best;
    // Starting at kTolerance makes any hit farther away than the tolerance lose.
    double bestDistance = kTolerance;
    // The limit lines lie over the samples: they go first and win a tie.
    for (int s = ChartView::SeriesCount - 1; s >= 0; --s) {
        if (!shown_(s)) {
            continue;
        }
        std::optional<double> d;
        if (s < kFirstLimit) {
            d = samples_[s]->distanceTo(pos, kTolerance);
        } else if (const auto line = thresholds_[s - kFirstLimit]->pixels()) {
            const double x0 = std::min(line->x1(), line->x2()) - kTolerance;
            const double x1 = std::max(line->x1(), line->x2()) + kTolerance;
            if (pos.x() >= x0 && pos.x() <= x1) {
                d = std::abs(pos.y() - line->y1());
            }
        }
        // The first hit may sit exactly at the tolerance, but later ones must be strictly nearer.
        // On a tie the higher index, checked first, wins: a limit at 2.0 beats the voltage at 2.0.
        if (d && (best ? *d < bestDistance : *d <= bestDistance)) {
            best = s;
            bestDistance = *d;
        }
    }
    return best;
}

QRect SeriesHighlight::bounds(int series) const {
    if (series < kFirstLimit) {
        return samples_[series]->highlightBounds();
    }
    const auto line = thresholds_[series - kFirstLimit]->pixels();
    if (!line) {
        return {};
    }
    // The pen reaches half its width around the line, plus one pixel; with kHighlightWidth 3 that
    // is 2 on every side, and one more on the right and bottom.
    const int reach = kHighlightWidth / 2 + 1;
    return QRectF(line->p1(), line->p2())
        .normalized()
        .toAlignedRect()
        .adjusted(-reach, -reach, reach + 1, reach + 1);
}

QRegion SeriesHighlight::set(std::optional<int> series) {
    // Setting the same series again returns an empty region, so nothing is repainted.
    if (series == current_) {
        return {};
    }
    QRegion dirty;
    if (current_) {
        dirty += bounds(*current_);
    }
    current_ = series;
    if (current_) {
        dirty += bounds(*current_);
    }
    return dirty;
}

void SeriesHighlight::paint(QPainter& painter, const QRect& plotArea) const {
    if (!current_) {
        return;
    }
    painter.save();
    // IntersectClip keeps any clip the caller set and narrows it to the plot area.
    painter.setClipRect(plotArea, Qt::IntersectClip);
    if (*current_ < kFirstLimit) {
        samples_[*current_]->drawHighlight(painter);
    } else if (const auto line = thresholds_[*current_ - kFirstLimit]->pixels()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(seriesLook(ChartView::Series(*current_)).colour, kHighlightWidth));
        painter.drawLine(*line);
    }
    painter.restore();
}

} // namespace veltrano
