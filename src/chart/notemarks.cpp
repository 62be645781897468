#include "chart/notemarks.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

NoteMarks::NoteMarks(QCustomPlot* plot, QCPAxis* axis)
    : QCPLayerable(plot, QStringLiteral("notes")), axis_(axis) {}

void NoteMarks::setNotes(std::vector<NoteMark> notes) {
    notes_ = std::move(notes);
    rebuild();
}

void NoteMarks::setDivisor(int secondsPerUnit) {
    divisor_ = std::max(1, secondsPerUnit);
    rebuild();
}

void NoteMarks::rebuild() {
    spans_.clear();
    longest_ = 0;
    for (int i = 0; i < int(notes_.size()); ++i) {
        const NoteMark& n = notes_[std::size_t(i)];
        const double begin = n.beginSeconds / divisor_;
        const double end = std::max(begin, n.endSeconds.value_or(n.beginSeconds) / divisor_);
        spans_.push_back({begin, end, i});
        longest_ = std::max(longest_, end - begin);
    }
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.begin < b.begin; });
}

std::pair<double, double> NoteMarks::columns(const Span& s) const {
    return {axis_->coordToPixel(s.begin), axis_->coordToPixel(s.end)};
}

QRect NoteMarks::clipRect() const {
    return axis_->axisRect()->rect();
}

void NoteMarks::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

void NoteMarks::draw(QCPPainter* painter) {
    const QRect area = axis_->axisRect()->rect();
    const QCPRange range = axis_->range();
    auto from = std::lower_bound(spans_.begin(), spans_.end(), range.lower - longest_,
                                 [](const Span& s, double t) { return s.begin < t; });
    // Collected first and drawn in three calls; a column already drawn is not drawn again,
    // so that a thousand notes in view cost about what the pixel columns do.
    lines_.clear();
    bands_.clear();
    flags_.clear();
    int lastLine = area.left() - 1, lastFlag = area.left() - kFlagWidth;
    double bandEnd = area.left() - 1;
    for (auto it = from; it != spans_.end() && it->begin <= range.upper; ++it) {
        if (it->end < range.lower)
            continue;
        const auto [left, right] = columns(*it);
        const int x = int(std::lround(left));
        if (right - left >= 1) {
            const double l = std::max({left, double(area.left()), bandEnd});
            const double r = std::min(right, double(area.right()));
            if (r > l)
                bands_.append(QRectF(QPointF(l, area.top()), QPointF(r, area.bottom())));
            bandEnd = std::max(bandEnd, r);
        } else if (x >= area.left() && x != lastLine) {
            lines_.append(QLineF(x, area.top() + kFlagHeight, x, area.bottom()));
            lastLine = x;
        }
        if (x >= area.left() && x - lastFlag >= kFlagWidth) {
            flags_.append(QRect(x, area.top(), kFlagWidth, kFlagHeight));
            lastFlag = x;
        }
    }
    QColor shade = kNoteColour;
    shade.setAlpha(40);
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawRects(bands_);
    // A light, opaque line under the samples, while the notes in view are few enough to tell
    // their lines apart; many at once keep their flags only, which also keeps a thousand notes
    // from costing a full pass over the plot's pixels.
    if (lines_.size() <= kMostLines) {
        painter->setPen(QPen(kNoteLineColour, 1));
        painter->drawLines(lines_);
        painter->setPen(Qt::NoPen);
    }
    painter->setBrush(kNoteColour);
    painter->drawRects(flags_);
}

QString NoteMarks::textAt(QPointF pos) const {
    const QRect area = axis_->axisRect()->rect();
    if (!area.contains(pos.toPoint()))
        return {};
    // Near a flag or a moment's line, or inside a stretch's band.
    const double slack = 3;
    const double t = axis_->pixelToCoord(pos.x());
    const double reach = std::abs(axis_->pixelToCoord(pos.x() + kFlagWidth + slack) - t);
    QStringList texts;
    auto from = std::lower_bound(spans_.begin(), spans_.end(), t - longest_ - reach,
                                 [](const Span& s, double time) { return s.begin < time; });
    for (auto it = from; it != spans_.end() && it->begin <= t + reach; ++it) {
        const auto [left, right] = columns(*it);
        const bool onFlag = pos.y() <= area.top() + kFlagHeight + slack &&
                            pos.x() >= left - slack && pos.x() <= left + kFlagWidth + slack;
        const bool inside = pos.x() >= left - slack && pos.x() <= std::max(right, left) + slack;
        if (onFlag || inside)
            texts << notes_[std::size_t(it->note)].text;
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace veltrano
