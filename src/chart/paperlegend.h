#pragma once

#include <vector>

class QCPAbstractPlottable;
class QCustomPlot;

namespace veltrano {

// The plot's own legend, on paper only: for as long as it lives the plot carries the given
// series' legend at its foot, three to a row.
class PaperLegend {
public:
    PaperLegend(QCustomPlot* plot, const std::vector<QCPAbstractPlottable*>& shown);
    ~PaperLegend();
    PaperLegend(const PaperLegend&) = delete;
    PaperLegend& operator=(const PaperLegend&) = delete;

private:
    QCustomPlot* plot_;
};

} // namespace veltrano
