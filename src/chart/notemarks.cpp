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
    QColor shade = kNoteColour;
    shade.setAlpha(40);
    const QPen line(kNoteColour, 1, Qt::DashLine);
    int lastFlag = area.left() - kFlagWidth;
    for (auto it = from; it != spans_.end() && it->begin <= range.upper; ++it) {
        if (it->end < range.lower)
            continue;
        const auto [left, right] = columns(*it);
        const int x = int(std::lround(left));
        if (right - left >= 1) {
            const QRectF band(QPointF(std::max(left, double(area.left())), area.top()),
                              QPointF(std::min(right, double(area.right())), area.bottom()));
            painter->fillRect(band, shade);
        } else if (x >= area.left()) {
            painter->setPen(line);
            painter->drawLine(QLineF(x, area.top(), x, area.bottom()));
        }
        // Flags that would overlap draw once: a thousand notes in a few columns stay cheap.
        if (x < area.left() || x - lastFlag < kFlagWidth)
            continue;
        painter->fillRect(QRect(x, area.top(), kFlagWidth, kFlagHeight), kNoteColour);
        lastFlag = x;
    }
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
