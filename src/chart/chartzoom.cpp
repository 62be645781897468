/*
 * Turns wheel events into notch counts and applies rectangle zoom, wheel zoom, panning and undo to
 * the three axis models, using the plot only to convert pixels to values. The first zoom of either
 * kind stores the ranges and automatic flags of all three axes through remember(). Later zooms
 * keep that first record, so undo returns to the state before the first zoom and then clears it.
 * Panning changes the bottom range without recording anything.
 */
#include "chart/chartzoom.h"

#include <cmath>

#include <QWheelEvent>
#include <qcustomplot.h>

#include "chart/axismodel.h"

namespace veltrano {

namespace {
// Narrower windows than this share of their position lose the float sample times' detail.
constexpr double kNarrowest = 1e-9;
} // namespace

WheelTurn wheelTurn(const QWheelEvent& event) {
    const QPoint delta = event.angleDelta();
    // Some systems turn Shift + wheel into a horizontal wheel.
    const int turned = delta.y() != 0 ? delta.y() : delta.x();
    // Example: an angleDelta of y = 240 gives 2 notches, and y = -60 gives -0.5; the turn counts
    // as sideways when Shift is held or the x part is larger.
    return {double(turned) / int(QWheelEvent::DefaultDeltasPerStep),
            event.modifiers() & Qt::ShiftModifier || std::abs(delta.x()) > std::abs(delta.y())};
}

ChartZoom::ChartZoom(AxisModel& bottom, AxisModel& left, AxisModel& right, QCustomPlot* plot)
    : bottom_(bottom), left_(left), right_(right), plot_(plot) {}

ChartZoom::Drag ChartZoom::dragKind(QPoint from, QPoint to) {
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    // Both dx and dy must reach kMinimumZoomPixels in the same direction, so a drag of 20 right
    // and 5 down, or one in mixed directions, is None.
    if (dx >= kMinimumZoomPixels && dy >= kMinimumZoomPixels) {
        return Drag::Zoom;
    }
    if (dx <= -kMinimumZoomPixels && dy <= -kMinimumZoomPixels) {
        return Drag::Undo;
    }
    return Drag::None;
}

void ChartZoom::remember() {
    // Only the state before the first zoom is kept, until undo clears it.
    if (saved_) {
        return;
    }
    auto state = [](const AxisModel& a) {
        return AxisState{a.minimum(), a.maximum(), a.automaticMinimum(), a.automaticMaximum()};
    };
    saved_ = std::array<AxisState, 3>{state(bottom_), state(left_), state(right_)};
}

void ChartZoom::zoomTo(const QRect& r) {
    remember();
    bottom_.setMinMax(plot_->xAxis->pixelToCoord(r.left()), plot_->xAxis->pixelToCoord(r.right()));
    // Pixel y grows downward, so the rectangle's bottom gives each vertical axis its minimum and
    // its top gives the maximum.
    left_.setMinMax(plot_->yAxis->pixelToCoord(r.bottom()), plot_->yAxis->pixelToCoord(r.top()));
    right_.setMinMax(plot_->yAxis2->pixelToCoord(r.bottom()), plot_->yAxis2->pixelToCoord(r.top()));
}

double ChartZoom::timeAt(double px) const {
    const QRect area = plot_->axisRect()->rect();
    // Falls back to the plot's axis when the rect has no width or the model's range is empty or
    // NaN; the negated comparison also catches NaN.
    if (area.width() <= 0 || !(bottom_.maximum() > bottom_.minimum())) {
        return plot_->xAxis->pixelToCoord(px);
    }
    // Example: range 0..100, area left 50, width 200, px 150 gives 50.
    return bottom_.minimum() +
           (px - area.left()) / area.width() * (bottom_.maximum() - bottom_.minimum());
}

bool ChartZoom::wheelZoomAt(double t, double notches) {
    // Example: one notch gives share 0.8, so range 0..100 around t = 50 becomes 10..90; -1 notch
    // gives 1.25 and -12.5..112.5.
    const double share = std::pow(kWheelShare, notches);
    const double lo = t - (t - bottom_.minimum()) * share;
    const double hi = t + (bottom_.maximum() - t) * share;
    if (!std::isfinite(lo) || !std::isfinite(hi) ||
        !(hi - lo > kNarrowest * std::max(1.0, std::abs(t)))) {
        return false;
    }
    // Recorded only after the checks pass, so a refused zoom leaves undo as it was.
    remember();
    bottom_.setMinMax(lo, hi);
    return true;
}

void ChartZoom::pan(double units) {
    bottom_.setMinMax(bottom_.minimum() + units, bottom_.maximum() + units);
}

bool ChartZoom::undo() {
    if (!saved_) {
        return false;
    }
    // Same order as remember() stores them: bottom, left, right.
    AxisModel* axes[3] = {&bottom_, &left_, &right_};
    for (int i = 0; i < 3; ++i) {
        const AxisState& s = (*saved_)[i];
        axes[i]->setMinMax(s.min, s.max);
        axes[i]->setAutomaticMinimum(s.autoMin);
        axes[i]->setAutomaticMaximum(s.autoMax);
    }
    saved_.reset();
    return true;
}

} // namespace veltrano
