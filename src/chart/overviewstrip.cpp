/*
 * Draws the whole recording in a thin strip and turns clicks, drags, wheel turns and arrow keys on
 * it into moves of the chart's view. fill() and setNotes() store the time range, the voltage
 * range, the events and the notes. rebuild() turns these into cached per-column lines and
 * rectangles, so paintEvent() only paints those shapes and the view frame. followView() recomputes
 * the frame whenever the bottom axis changes or the plot replots. timeAt() and xOf() map between
 * pixels and time in the chart's unit for every input handler.
 */
#include "chart/overviewstrip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <qcustomplot.h>

#include "chart/chartview.h"
#include "chart/chartzoom.h"
#include "chart/serieslook.h"

namespace veltrano {

namespace {
// The frame of a view narrower than this stays this wide, so that it can be found.
constexpr int kNarrowestFrame = 3;
// Event spans are translucent, so overlapping spans of different kinds both stay visible.
constexpr int kEventAlpha = 110;
// Height in pixels of a note's mark along the top of the area.
constexpr int kNoteMarkHeight = 6;
const QColor kFrameColour(0, 0, 128);
} // namespace

OverviewStrip::OverviewStrip(ChartView* chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setObjectName(QStringLiteral("overviewStrip"));
    setAccessibleName(QCoreApplication::translate("veltrano::OverviewStrip", "Overzicht"));
    setAccessibleDescription(QCoreApplication::translate(
        "veltrano::OverviewStrip",
        "De spanning van de hele opname met de calamiteiten; het kader is het deel dat de "
        "grafiek toont. Klikken of slepen verplaatst het, het wiel zoomt, links en rechts "
        "schuiven het."));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(kHeight);
    // Disabled until a fill finds a time range, so the strip takes no input before there is a
    // recording.
    setEnabled(false);
    // Without a chart the strip stays empty, because fill() then leaves every range at zero.
    if (chart_) {
        // Every change of the view reaches the bottom axis; its automatic ends change only when
        // the chart draws.
        connect(&chart_->bottomAxis(), &AxisModel::changed, this, &OverviewStrip::followView);
        connect(chart_->plot(), &QCustomPlot::afterReplot, this, &OverviewStrip::followView);
    }
}

QSize OverviewStrip::sizeHint() const {
    return {400, kHeight};
}

QSize OverviewStrip::minimumSizeHint() const {
    return {100, kHeight};
}

QRect OverviewStrip::area() const {
    // One pixel in from each side, inside the border that paintEvent() draws around rect().
    return rect().adjusted(1, 1, -1, -1);
}

double OverviewStrip::timeAt(double x) const {
    const QRect a = area();
    // Linear across the area. With first_ 0, last_ 100 and a width of 200, x = a.left() + 50 gives
    // 25. A zero-width area answers first_ instead of dividing by zero.
    return a.width() > 0 ? first_ + (x - a.left()) * (last_ - first_) / a.width() : first_;
}

double OverviewStrip::xOf(double time) const {
    const QRect a = area();
    // An empty strip has last_ equal to first_, so it answers a.left() rather than dividing by
    // zero.
    return empty() ? a.left() : a.left() + (time - first_) * a.width() / (last_ - first_);
}

void OverviewStrip::clear() {
    events_.clear();
    // Equal ends make empty() true, so rebuild() only clears the caches and the frame becomes
    // empty.
    first_ = last_ = 0;
    setEnabled(false);
    rebuild();
    update();
}

void OverviewStrip::fill(std::span<const ClosedEvent> events, int secondsPerUnit) {
    events_.clear();
    first_ = last_ = 0;
    lowest_ = highest_ = 0;
    if (chart_) {
        // The union of both series' time extents. A series without data leaves lo and hi
        // untouched, and with neither the strip stays empty.
        double lo = INFINITY, hi = -INFINITY, a = 0, b = 0;
        for (ChartView::Series s : {ChartView::Voltage, ChartView::Temperature}) {
            if (chart_->envelope(s).timeExtent(a, b)) {
                lo = std::min(lo, a);
                hi = std::max(hi, b);
            }
        }
        if (std::isfinite(lo) && std::isfinite(hi)) {
            // One moment only: half a unit either side, as the chart shows it.
            first_ = hi > lo ? lo : lo - 0.5;
            last_ = hi > lo ? hi : hi + 0.5;
        }
        if (chart_->envelope(ChartView::Voltage).valueExtent(a, b)) {
            lowest_ = a;
            // A flat voltage gets a range of 1 upward, so pixelsPerVolt in rebuild() never divides
            // by zero.
            highest_ = b > a ? b : a + 1;
        }
    }
    // A unit length of zero or less falls back to 1, so dividing the note seconds in rebuild()
    // never divides by zero or flips sign.
    const int perUnit = secondsPerUnit > 0 ? secondsPerUnit : 1;
    secondsPerUnit_ = perUnit;
    events_.reserve(events.size());
    for (const ClosedEvent& e : events)
        events_.push_back({e.kind, double(startInUnit(e, perUnit)), double(endInUnit(e, perUnit))});
    setEnabled(!empty());
    rebuild();
    update();
}

void OverviewStrip::setNotes(std::span<const NoteMark> notes) {
    noteSeconds_.clear();
    for (const NoteMark& n : notes)
        noteSeconds_.emplace_back(n.beginSeconds, n.endSeconds.value_or(n.beginSeconds));
    rebuild();
    update();
}

void OverviewStrip::rebuild() {
    voltage_.clear();
    noteRects_.clear();
    for (std::vector<QRect>& r : eventRects_)
        r.clear();
    const QRect a = area();
    const int columns = a.width();
    // With nothing to show the caches stay empty, and followView() still runs so that the frame
    // becomes empty too.
    if (empty() || columns <= 0 || !chart_) {
        followView();
        return;
    }

    // Time units per pixel column. columnOf floors and clamps into 0..columns−1, so times outside
    // the recording land on the edge columns. With first_ 0, last_ 100 and 200 columns, perColumn
    // is 0.5, t 10.3 gives column 20 and t 150 gives 199.
    const double perColumn = (last_ - first_) / columns;
    const auto columnOf = [&](double t) {
        const double c = std::floor((t - first_) / perColumn);
        return c >= 0 ? int(std::min(c, double(columns - 1))) : 0; // NaN too goes to 0
    };

    // The lowest and highest voltage per column, from the pyramid: each stretch in which time
    // never decreases is cut at the column boundaries.
    const Envelope& env = chart_->envelope(ChartView::Voltage);
    // Every column starts at {inf, −inf}, a min above its max, which marks a column no sample
    // reached.
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<Envelope::Range> ranges(std::size_t(columns), Envelope::Range{inf, -inf});
    const float* times = env.times();
    const auto runs = env.runStarts();
    // Times rise only within a run, which lower_bound needs. Each run is cut at column boundaries,
    // and every piece is reduced by rangeMinMax and folded into its column.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        std::size_t begin = runs[r];
        const std::size_t end = r + 1 < runs.size() ? runs[r + 1] : env.size();
        while (begin < end) {
            const int c = columnOf(times[begin]);
            std::size_t next = end;
            if (c + 1 < columns) {
                const double boundary = first_ + (c + 1) * perColumn;
                // next is the first sample at or past the next column's start. Taking the max with
                // begin + 1 keeps the loop moving when float rounding puts the boundary at or
                // before times[begin].
                next = std::size_t(std::lower_bound(times + begin, times + end, boundary,
                                                    [](float t, double b) { return t < b; }) -
                                   times);
                next = std::max(next, begin + 1);
            }
            const Envelope::Range m = env.rangeMinMax(begin, next);
            Envelope::Range& column = ranges[std::size_t(c)];
            column.min = std::min(column.min, m.min);
            column.max = std::max(column.max, m.max);
            begin = next;
        }
    }
    // A vertical line per column, reaching to its neighbour on the left so that the line
    // stays joined where it moves faster than a pixel per column.
    const double pixelsPerVolt = (a.height() - 1) / (highest_ - lowest_);
    const auto yOf = [&](float v) {
        return a.bottom() - int(std::lround((double(v) - lowest_) * pixelsPerVolt));
    };
    voltage_.reserve(std::size_t(columns));
    for (int c = 0; c < columns; ++c) {
        const Envelope::Range& m = ranges[std::size_t(c)];
        // Skips columns that no sample reached; the negated test also skips NaN.
        if (!(m.min <= m.max))
            continue;
        float lo = m.min, hi = m.max;
        // Stretches the line over the previous column's range so the trace stays joined. A
        // previous column of 1..2 and this one of 5..6 gives a line from 2 to 6.
        if (c > 0 && ranges[std::size_t(c) - 1].min <= ranges[std::size_t(c) - 1].max) {
            lo = std::min(lo, ranges[std::size_t(c) - 1].max);
            hi = std::max(hi, ranges[std::size_t(c) - 1].min);
        }
        voltage_.emplace_back(a.left() + c, yOf(hi), a.left() + c, yOf(lo));
    }

    // Events by kind as covered columns, at least one per event, merged into spans.
    for (std::size_t kind = 0; kind < eventRects_.size(); ++kind) {
        // Marks the columns touched by each event of this kind; overlapping events mark the same
        // columns.
        std::vector<bool> covered(std::size_t(columns), false);
        bool any = false;
        for (const EventSpan& e : events_) {
            // Events whose start lies after their end, or is NaN, are skipped.
            if (e.kind != EventKind(kind) || !(e.start <= e.end))
                continue;
            const int from = columnOf(e.start);
            // The end is nudged just below itself, so an event ending exactly on a boundary does
            // not claim the next column. to is at least from, so a moment still covers one column.
            const int to = std::max(from, columnOf(std::nextafter(e.end, -INFINITY)));
            std::fill(covered.begin() + from, covered.begin() + to + 1, true);
            any = true;
        }
        // Each run of covered columns becomes one rectangle, so adjacent or overlapping events
        // draw as one span.
        for (int c = 0; any && c < columns;) {
            if (!covered[std::size_t(c)]) {
                ++c;
                continue;
            }
            const int from = c;
            while (c < columns && covered[std::size_t(c)])
                ++c;
            eventRects_[kind].emplace_back(a.left() + from, a.top(), c - from, a.height());
        }
    }
    for (const auto& [begin, end] : noteSeconds_) {
        // Converted with the unit of the last fill. Because to ≥ from + 1, a mark is at least two
        // columns wide. A mark starting in the last column reaches one past the area, and the clip
        // in paintEvent() cuts it off.
        const int from = columnOf(begin / secondsPerUnit_);
        const int to = std::max(from + 1, columnOf(end / secondsPerUnit_));
        noteRects_.emplace_back(a.left() + from, a.top(), to - from + 1, kNoteMarkHeight);
    }
    // The frame depends on the area's size as well, so it is recomputed after every rebuild.
    followView();
}

QRect OverviewStrip::viewFrame() const {
    if (empty() || !chart_)
        return {};
    const QRect a = area();
    // Clamped before any conversion to int: a view far outside shows at the strip's edge.
    const auto clamped = [&](double x) {
        return std::clamp(x, double(a.left() - kNarrowestFrame),
                          double(a.right() + kNarrowestFrame));
    };
    const double x0 = xOf(chart_->bottomAxis().minimum());
    const double x1 = xOf(chart_->bottomAxis().maximum());
    // A reversed or NaN axis range gives no frame.
    if (!(x0 <= x1))
        return {};
    int left = int(std::floor(clamped(x0)));
    // right is the last column covered. For example, x0 10.2 and x1 30.7 give columns 10..30.
    int right = int(std::ceil(clamped(x1))) - 1;
    // A narrower frame is centred and widened to kNarrowestFrame. With left 50 and right 50,
    // middle is 50, giving columns 49..51.
    if (right - left + 1 < kNarrowestFrame) {
        const int middle = (left + right + 1) / 2;
        left = middle - kNarrowestFrame / 2;
        right = left + kNarrowestFrame - 1;
    }
    // A view beside the recording keeps a column inside the strip.
    left = std::min(left, a.right());
    right = std::clamp(right, a.left(), a.right() + kNarrowestFrame);
    return QRect(QPoint(left, a.top()), QPoint(right, a.bottom()));
}

void OverviewStrip::followView() {
    const QRect frame = viewFrame();
    // Repaints only when the frame moved, since afterReplot fires at every drawing of the chart.
    if (frame != frame_) {
        frame_ = frame;
        update();
    }
}

void OverviewStrip::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The columns depend on the width, so the caches are rebuilt.
    rebuild();
}

void OverviewStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect a = area();
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!empty()) {
        // Clipping to the area keeps the marks and the widened frame off the border. The events go
        // under the voltage, and the notes and the frame on top.
        p.setClipRect(a);
        for (std::size_t kind = 0; kind < eventRects_.size(); ++kind) {
            QColor colour = seriesLook(limitSeries(EventKind(kind))).colour;
            colour.setAlpha(kEventAlpha);
            for (const QRect& r : eventRects_[kind])
                p.fillRect(r, colour);
        }
        p.setPen(QPen(seriesLook(ChartView::Voltage).colour, 1));
        p.drawLines(voltage_.data(), int(voltage_.size()));
        for (const QRect& r : noteRects_)
            p.fillRect(r, kNoteColour);
        // Recomputed here too, so a paint for any other reason still shows the current view.
        frame_ = viewFrame();
        if (!frame_.isEmpty()) {
            QColor fill = kFrameColour;
            fill.setAlpha(40);
            p.fillRect(frame_, fill);
            p.setPen(QPen(kFrameColour, 1));
            p.drawRect(frame_.adjusted(0, 0, -1, -1));
        }
        p.setClipping(false);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void OverviewStrip::mousePressEvent(QMouseEvent* e) {
    // Other buttons, and presses on an empty strip, are ignored so that they pass on to the
    // parent.
    if (e->button() != Qt::LeftButton || empty() || !chart_) {
        e->ignore();
        return;
    }
    dragging_ = true;
    // The press itself already centres the view at the time under the mouse, so a plain click
    // moves the view without a drag.
    chart_->centreViewAt(timeAt(e->position().x()));
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_ && chart_)
        chart_->centreViewAt(timeAt(e->position().x()));
}

void OverviewStrip::mouseReleaseEvent(QMouseEvent* e) {
    // A release that does not end a left drag is passed on.
    if (e->button() != Qt::LeftButton || !dragging_) {
        e->ignore();
        return;
    }
    dragging_ = false;
    if (chart_)
        chart_->centreViewAt(timeAt(e->position().x()));
}

void OverviewStrip::wheelEvent(QWheelEvent* e) {
    const WheelTurn turn = wheelTurn(*e);
    // Wheel turns are ignored during a drag so that they do not fight the drag.
    if (turn.notches == 0 || empty() || !chart_ || dragging_) {
        e->ignore();
        return;
    }
    // Around the time under the mouse as on the chart; outside the frame around its nearer
    // edge, so that the view does not run off towards the mouse.
    const AxisModel& bottom = chart_->bottomAxis();
    const double t = std::clamp(timeAt(e->position().x()), bottom.minimum(), bottom.maximum());
    chart_->wheelAtTime(t, turn.notches, turn.sideways);
}

void OverviewStrip::keyPressEvent(QKeyEvent* e) {
    // Only the keypad modifier is tolerated, so an arrow key with Shift or Ctrl goes to the base
    // class.
    const bool plain = !(e->modifiers() & ~Qt::KeypadModifier);
    if (!plain || empty() || !chart_ || (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right)) {
        QWidget::keyPressEvent(e);
        return;
    }
    const AxisModel& bottom = chart_->bottomAxis();
    const double width = bottom.maximum() - bottom.minimum();
    // The step is kPanShare of the view's width. Centring at the current middle plus the step
    // shifts the view by exactly that much.
    const double step = (e->key() == Qt::Key_Left ? -1 : 1) * ChartZoom::kPanShare * width;
    chart_->centreViewAt(bottom.minimum() + width / 2 + step);
}

} // namespace veltrano
