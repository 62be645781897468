/*
 * Draws a vertical line across the plot area at each begin point, on its own "beginpoints" layer.
 * The number of begin points is fixed at construction. setSeconds and setDivisor both rebuild a
 * sorted list of distinct times in axis units. draw binary-searches that list for the axis's
 * visible range and draws one line per pixel column.
 */
#include "chart/beginpointlines.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

BeginPointLines::BeginPointLines(QCustomPlot* plot, QCPAxis* axis, std::size_t count)
    : QCPLayerable(plot, QStringLiteral("beginpoints")), axis_(axis), seconds_(count, 0.0) {
    // Starts with every entry at 0, which gives a single time of 0.
    rebuild();
}

void BeginPointLines::setSeconds(std::span<const double> seconds) {
    std::fill(seconds_.begin(), seconds_.end(), 0.0);
    std::copy_n(seconds.begin(), std::min(seconds.size(), seconds_.size()), seconds_.begin());
    rebuild();
}

void BeginPointLines::setDivisor(int secondsPerUnit) {
    // The divisor is at least 1, so zero or a negative value never divides; 3600 turns seconds
    // into hours.
    divisor_ = std::max(1, secondsPerUnit);
    rebuild();
}

void BeginPointLines::rebuild() {
    times_.clear();
    for (double s : seconds_) {
        times_.push_back(s / divisor_);
    }
    std::sort(times_.begin(), times_.end());
    // After sorting, equal times lie side by side and unique keeps one of each; unfilled entries
    // at 0 collapse to one line.
    times_.erase(std::unique(times_.begin(), times_.end()), times_.end());
}

QRect BeginPointLines::clipRect() const {
    return axis_->axisRect()->rect();
}

void BeginPointLines::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

void BeginPointLines::draw(QCPPainter* painter) {
    const QRect area = axis_->axisRect()->rect();
    const QCPRange range = axis_->range();
    auto from = std::lower_bound(times_.begin(), times_.end(), range.lower);
    auto to = std::upper_bound(from, times_.end(), range.upper);
    painter->setPen(pen_);
    // Starts left of the area, so the first column in view is never taken for a repeat.
    int last = area.left() - 1;
    for (auto it = from; it != to; ++it) {
        const double px = axis_->coordToPixel(*it);
        const int x = int(std::lround(px));
        // Several begin points in one pixel column draw one line.
        if (x == last || px < area.left() || px > area.right()) {
            continue;
        }
        painter->drawLine(QLineF(x, area.top(), x, area.bottom()));
        last = x;
    }
}

} // namespace veltrano
