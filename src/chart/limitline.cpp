/*
 * Holds an optional horizontal limit segment and draws it as one line through pixels(), clipped to
 * the axis rect. When no line is set, it draws nothing and reports no key or value range, so the
 * plot's rescaling leaves it out.
 */
#include "chart/limitline.h"

#include "chart/envelopeseries.h"

namespace veltrano {

void LimitLine::set(double from, double to, double value) {
    line_ = Line{from, to, value};
}

std::vector<std::pair<double, double>> LimitLine::points() const {
    if (!line_) {
        return {};
    }
    // Both points share the value, so the line is horizontal.
    return {{line_->from, line_->value}, {line_->to, line_->value}};
}

std::optional<QLineF> LimitLine::pixels() const {
    if (!line_ || !keyAxis() || !valueAxis()) {
        return std::nullopt;
    }
    QCPAxis* k = keyAxis();
    QCPAxis* v = valueAxis();
    const double y = v->coordToPixel(line_->value);
    QLineF line(k->coordToPixel(line_->from), y, k->coordToPixel(line_->to), y);
    // Clipped to the axis rect itself, and empty when none of it falls inside.
    if (!clipLine(line, k->axisRect()->rect())) {
        return std::nullopt;
    }
    return line;
}

QCPRange LimitLine::getKeyRange(bool& found, QCP::SignDomain) const {
    found = line_.has_value();
    return found ? QCPRange(line_->from, line_->to) : QCPRange();
}

QCPRange LimitLine::getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const {
    found = line_.has_value();
    // A value range of zero height, at the limit.
    return found ? QCPRange(line_->value, line_->value) : QCPRange();
}

void LimitLine::draw(QCPPainter* painter) {
    if (const auto line = pixels()) {
        painter->setAntialiasing(false);
        painter->setPen(mPen);
        painter->drawLine(*line);
    }
}

} // namespace veltrano
