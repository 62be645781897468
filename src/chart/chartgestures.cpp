// What the chart does with the pointer: the zoom band and its undo, dragging a measuring
// line, panning, the wheel, the highlight under the mouse and the value tip of a click. The
// plot reports the gestures (chartplot.h); the chart decides here.
#include "chart/chartview.h"

#include <cmath>

#include <QCheckBox>
#include <QTimer>
#include <QToolTip>
#include <qcustomplot.h>

#include "chart/chartplot.h"
#include "chart/chartzoom.h"
#include "chart/envelopeseries.h"
#include "chart/legendrow.h"
#include "chart/limitline.h"
#include "chart/measuringlines.h"
#include "chart/serieshighlight.h"
#include "chart/serieslook.h"
#include "chart/thresholdlines.h"
#include "chart/zoomband.h"

namespace veltrano {

namespace {
// A press and release closer than this is a click (the value tip), not a drag.
constexpr int kClickPixels = 2;
// A click picks the nearest drawn point no more than this many pixels away.
constexpr double kTipPixels = 5.0;
} // namespace

bool ChartView::isZoomed() const {
    return zoom_->zoomed();
}

void ChartView::dragRectangle(QPoint from, QPoint to) {
    // dragKind decides from the rectangle's shape whether it zooms, undoes or does nothing; the
    // measuring lines are then placed in the new view.
    switch (ChartZoom::dragKind(from, to)) {
    case ChartZoom::Drag::Zoom:
        zoom_->zoomTo(QRect(from, to));
        placeLinesInView();
        emit zoomed();
        break;
    case ChartZoom::Drag::Undo:
        zoom_->undo();
        placeLinesInView();
        emit zoomUndone();
        break;
    case ChartZoom::Drag::None:
        break;
    }
}

void ChartView::startDrag(QPoint at) {
    dragging_ = true;
    // nearest returns a negative index when no line is close, and then the drag draws the zoom
    // band.
    const int line = lines_->nearest(at.x());
    draggedLine_ = line >= 0 ? std::optional(line) : std::nullopt;
    if (draggedLine_)
        lineDragStarted();
}

void ChartView::continueDrag(QPoint from, QPoint to) {
    // A grabbed line takes every move; otherwise a move of 1 right and 1 down, length 2, still
    // counts as a click and hides the band.
    if (draggedLine_) {
        lines_->dragTo(*draggedLine_, to.x());
        reportLines();
    } else if ((to - from).manhattanLength() > kClickPixels) {
        band_->showBetween(from, to);
    } else {
        band_->hide();
    }
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::finishDrag(QPoint from, QPoint to) {
    dragging_ = false;
    // draggedLine_ is cleared before lineDragEnded runs; a line drag then ends without a band, tip
    // or zoom.
    if (const std::optional<int> line = std::exchange(draggedLine_, std::nullopt)) {
        lines_->dragTo(*line, to.x());
        lineDragEnded();
        return;
    }
    band_->hide();
    plot_->replot(QCustomPlot::rpQueuedReplot);
    // The same threshold as during the drag: within it the release is a click showing the value
    // tip; beyond it the rectangle acts.
    if ((to - from).manhattanLength() <= kClickPixels)
        showValueTip(to);
    else
        dragRectangle(from, to);
}

void ChartView::panByPixels(double pixels) {
    // Pixels to time units: in an 800-pixel-wide area showing 400 units, a drag of 80 pixels to
    // the right pans by -40, moving the view earlier.
    if (const int width = plot_->axisRect()->width(); width > 0)
        pan(-pixels * (bottom_.maximum() - bottom_.minimum()) / width);
}

void ChartView::zoomOrPanByWheel(double px, double notches, bool sideways) {
    // The time under the pointer is where the wheel zooms in or out.
    wheelAtTime(zoom_->timeAt(px), notches, sideways);
}

void ChartView::wheelAtTime(double time, double notches, bool sideways) {
    if (sideways) {
        // Away from the user goes back in time, as a scroll bar does.
        pan(-notches * ChartZoom::kPanShare * (bottom_.maximum() - bottom_.minimum()));
    } else if (zoom_->wheelZoomAt(time, notches)) {
        placeLinesInView();
        emit zoomed();
    }
}

void ChartView::centreViewAt(double time) {
    // A time that is not finite, or already at the middle, pans nothing and so leaves the markers
    // checked.
    const double middle = bottom_.minimum() + (bottom_.maximum() - bottom_.minimum()) / 2;
    if (std::isfinite(time) && std::isfinite(middle) && time != middle)
        pan(time - middle);
}

void ChartView::pan(double units) {
    // Moving the window sideways is paging by another step: the lines go, as they do there.
    uncheckMarkers();
    zoom_->pan(units);
    emit panned();
}

void ChartView::highlightAt(std::optional<QPointF> pos) {
    // The highlight stays as it is while a drag is under way.
    if (dragging_)
        return;
    std::optional<int> series;
    // Only a point inside the axis rect looks for a series; outside, or with no position, the
    // highlight is cleared.
    if (pos && plot_->axisRect()->rect().contains(pos->toPoint()))
        series = highlight_->seriesAt(*pos);
    setHighlight(series);
    if (!pos)
        return;
    if (const QString note = noteMarks_->textAt(*pos); !note.isEmpty())
        QToolTip::showText(plot_->mapToGlobal(pos->toPoint()), note, plot_);
}

void ChartView::setHighlight(std::optional<int> series) {
    const QRegion dirty = highlight_->set(series);
    // Only the region the change touched is repainted.
    if (!dirty.isEmpty())
        plot_->update(dirty);
    legend_->setHighlighted(series);
}

void ChartView::paintHighlight(QPainter& painter) {
    if (highlight_->current())
        highlight_->paint(painter, plot_->axisRect()->rect());
}

std::optional<double> ChartView::valueAt(QPointF pos) const {
    std::optional<double> best;
    // The search starts at the tip distance, so only points within it count; on equal distance,
    // the later series wins.
    double bestDistance = kTipPixels;
    auto consider = [&](QCPAxis* value, double key, double y) {
        const QPointF p(plot_->xAxis->coordToPixel(key), value->coordToPixel(y));
        const double d = std::hypot(p.x() - pos.x(), p.y() - pos.y());
        if (d <= bestDistance) {
            bestDistance = d;
            best = y;
        }
    };
    for (int s = 0; s < SeriesCount; ++s) {
        if (!legend_->shown(s)) {
            continue;
        }
        // Series on the right side are measured against the temperature axis.
        QCPAxis* value = seriesLook(Series(s)).right ? plot_->yAxis2 : plot_->yAxis;
        if (s < OverVoltageLimit) {
            for (const auto& p : samples_[std::size_t(s)]->drawnPoints()) {
                consider(value, p.time, p.value);
            }
        } else {
            for (const auto& [key, y] : thresholds_->line(s - OverVoltageLimit)->points()) {
                consider(value, key, y);
            }
        }
    }
    return best;
}

void ChartView::showValueTip(QPoint pos) {
    const std::optional<double> v = valueAt(pos);
    if (!v) {
        return;
    }
    QString text = QLocale().toString(*v, 'g', 6);
    // The clock time at the click's x is added on a second line.
    if (clockTimeShown())
        text += QLatin1Char('\n') + timeText(plot_->xAxis->pixelToCoord(pos.x()));
    const QPoint global = plot_->mapToGlobal(pos);
    // With the plot as context, the tip is not shown if the plot is gone after the 50 ms; it stays
    // for 5 s.
    QTimer::singleShot(50, plot_, [this, global, text] {
        QToolTip::showText(global, text, plot_, QRect(), 5000);
    });
}

std::optional<ChartView::Series> ChartView::highlighted() const {
    if (const auto s = highlight_->current()) {
        return Series(*s);
    }
    return std::nullopt;
}

bool ChartView::legendHighlighted(Series s) const {
    // Reads the property the legend sets on its check box; a box without it counts as not
    // highlighted.
    return legend_->checkBox(s)->property("highlighted").toBool();
}

} // namespace veltrano
