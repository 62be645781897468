/*
 * For as long as a PaperLegend lives, moves the plot's legend from the inset layout into a new row
 * of the main layout under the axis rect. The destructor undoes every step in reverse and leaves
 * the legend empty. Copying is deleted so that each move is undone exactly once.
 */
#include "chart/paperlegend.h"

#include <qcustomplot.h>

namespace veltrano {

PaperLegend::PaperLegend(QCustomPlot* plot, const std::vector<QCPAbstractPlottable*>& shown)
    : plot_(plot) {
    QCPLegend* legend = plot->legend;
    legend->clearItems();
    for (QCPAbstractPlottable* p : shown) {
        p->addToLegend(legend);
    }
    plot->axisRect()->insetLayout()->take(legend);
    plot->plotLayout()->addElement(1, 0, legend);
    // The tiny stretch factor keeps the legend row at its minimum height and leaves the rest to
    // the axis rect.
    plot->plotLayout()->setRowStretchFactor(1, 0.001);
    legend->setWrap(3);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setVisible(true);
}

PaperLegend::~PaperLegend() {
    // On screen the legend stays empty: even hidden, its entries would be measured at every
    // drawing.
    QCPLegend* legend = plot_->legend;
    legend->setVisible(false);
    legend->clearItems();
    plot_->plotLayout()->take(legend);
    // Removes the row left empty by taking the legend out.
    plot_->plotLayout()->simplify();
    plot_->axisRect()->insetLayout()->addElement(legend, Qt::AlignRight | Qt::AlignTop);
}

} // namespace veltrano
