#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QLineF>
#include <qcustomplot.h>

#include "chart/plainplottable.h"

namespace veltrano {

// One limit: a horizontal line at a value from one time to another.
class LimitLine : public PlainPlottable {
public:
    LimitLine(QCPAxis* time, QCPAxis* value) : PlainPlottable(time, value) {}

    void set(double from, double to, double value);
    void clear() { line_.reset(); }
    // Its two points, empty when there is no line.
    std::vector<std::pair<double, double>> points() const;
    // The line in pixels, cut to the plot area; empty when none of it shows.
    std::optional<QLineF> pixels() const;

    QCPRange getKeyRange(bool& found, QCP::SignDomain) const override;
    QCPRange getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const override;

protected:
    void draw(QCPPainter* painter) override;

private:
    struct Line {
        double from, to, value;
    };
    std::optional<Line> line_;
};

} // namespace veltrano
