// The chart's second recording: drawn over the first, moved along the time axis by the
// alignment, with legend entries of its own, and inside the full view.
#include <algorithm>

#include <QCheckBox>
#include <qcustomplot.h>

#include "chart/chartview.h"
#include "chart/envelopeseries.h"

namespace veltrano {

// Each quantity's visibility follows its check box, which is shown from now on; the full view is
// widened before axisChanged redraws.
void ChartView::showComparison(ChartPyramids pyramids, double offset) {
    comparing_ = true;
    comparison_[0]->setEnvelope(std::move(pyramids.voltage));
    comparison_[1]->setEnvelope(std::move(pyramids.temperature));
    for (int q = 0; q < 2; ++q) {
        // Both quantities get the same offset, so either series can report it.
        comparison_[q]->setKeyOffset(offset);
        comparison_[q]->setVisible(comparisonBoxes_[q]->isChecked());
        comparisonBoxes_[q]->show();
    }
    widenForComparison();
    axisChanged();
}

void ChartView::setComparisonOffset(double offset) {
    // Without a comparison the offset is dropped; it is given again with showComparison.
    if (!comparing_)
        return;
    for (EnvelopeSeries* series : comparison_)
        series->setKeyOffset(offset);
    widenForComparison();
    axisChanged();
}

double ChartView::comparisonOffset() const {
    // Read from the voltage series; both series always get the same offset here.
    return comparison_[0]->keyOffset();
}

const Envelope& ChartView::comparisonEnvelope(int quantity) const {
    return comparison_[std::size_t(quantity)]->envelope();
}

void ChartView::clearComparison() {
    if (!comparing_)
        return;
    comparing_ = false;
    for (int q = 0; q < 2; ++q) {
        comparison_[q]->setEnvelope(Envelope());
        comparison_[q]->setVisible(false);
        comparisonBoxes_[q]->hide();
    }
    // Back to the recording's own view and value limits, which undoes any widening.
    fullView_ = ownView_;
    left_.setMinMax(ownView_.voltageMin, ownView_.voltageMax);
    right_.setMinMax(ownView_.temperatureMin, ownView_.temperatureMax);
    axisChanged();
}

// Starts from the own view every time, so a smaller offset narrows it again. A comparison spanning
// 0..100 with offset 30 covers 30..130, which widens an own view of 0..120 to 0..130. Value
// extents get kValueAxisMargin on each side. An envelope without an extent widens nothing.
void ChartView::widenForComparison() {
    FullView view = ownView_;
    double lo = 0, hi = 0;
    const double offset = comparisonOffset();
    for (const EnvelopeSeries* series : comparison_) {
        if (series->envelope().timeExtent(lo, hi)) {
            view.timeMin = std::min(view.timeMin, lo + offset);
            view.timeMax = std::max(view.timeMax, hi + offset);
        }
    }
    if (comparison_[0]->envelope().valueExtent(lo, hi)) {
        view.voltageMin = std::min(view.voltageMin, lo - kValueAxisMargin);
        view.voltageMax = std::max(view.voltageMax, hi + kValueAxisMargin);
    }
    if (comparison_[1]->envelope().valueExtent(lo, hi)) {
        view.temperatureMin = std::min(view.temperatureMin, lo - kValueAxisMargin);
        view.temperatureMax = std::max(view.temperatureMax, hi + kValueAxisMargin);
    }
    fullView_ = view;
    // Only the axes' limits are set here; callers run axisChanged afterwards.
    left_.setMinMax(view.voltageMin, view.voltageMax);
    right_.setMinMax(view.temperatureMin, view.temperatureMax);
}

} // namespace veltrano
