/*
 * Shows how long a recording spent in each value band of one quantity, voltage or temperature. The
 * hours per band are drawn as bars, dashed vertical lines mark the lower and upper limits, and a
 * text line underneath gives the hours and shares above, between and below the limits. lookOf
 * supplies each quantity's axis label, unit, decimals and colours, taken from the series looks.
 * show fills the bars, lines, ranges and text from a BandTable; clear returns to an empty chart;
 * record draws the plot and the text line into a QPicture. bandFigures builds the text line on its
 * own, with no widget.
 */
#include "chart/bandchart.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "chart/serieslook.h"

namespace veltrano {

namespace {

struct QuantityLook {
    const char* axis; // marked only; translated where the axis takes it
    const char* unit;
    int decimals; // of the limits in the figures line
    QColor bars;
    QColor lower;
    QColor upper;
};

// The array is indexed by the Quantity value, so its rows follow the enum's order: voltage, then
// temperature.
const QuantityLook& lookOf(BandChart::Quantity q) {
    // Built once on first call; the colours are read from the series looks at that moment.
    static const QuantityLook looks[] = {
        {QT_TRANSLATE_NOOP("veltrano::BandChart", "Spanning (V)"), "V", 2,
         seriesLook(ChartView::Voltage).colour, seriesLook(ChartView::UnderVoltageLimit).colour,
         seriesLook(ChartView::OverVoltageLimit).colour},
        {QT_TRANSLATE_NOOP("veltrano::BandChart", "Temperatuur (°C)"), "\u00B0C", 1,
         seriesLook(ChartView::Temperature).colour,
         seriesLook(ChartView::UnderTemperatureLimit).colour,
         seriesLook(ChartView::OverTemperatureLimit).colour},
    };
    return looks[q];
}

QCPItemStraightLine* limitLine(QCustomPlot* plot, const QColor& colour) {
    // The item is created in the plot, which keeps it among its items.
    auto* line = new QCPItemStraightLine(plot);
    line->setPen(QPen(colour, 2, Qt::DashLine));
    // Hidden until placeAt gets a finite position.
    line->setVisible(false);
    return line;
}

void placeAt(QCPItemStraightLine* line, double x) {
    // Two points with the same x define a vertical line through the whole plot, whatever the value
    // range.
    line->point1->setCoords(x, 0);
    line->point2->setCoords(x, 1);
    // A NaN or infinite limit hides the line, so a quantity without that limit shows none.
    line->setVisible(std::isfinite(x));
}

} // namespace

BandChart::BandChart(Quantity quantity, QWidget* parent)
    : QWidget(parent), quantity_(quantity), plot_(new QCustomPlot(this)),
      bars_(new QCPBars(plot_->xAxis, plot_->yAxis)), figures_(new QLabel(this)) {
    const QuantityLook& look = lookOf(quantity);
    // The outline is the bar colour darkened to 130 %, which separates neighbouring bars.
    bars_->setPen(look.bars.darker(130));
    bars_->setBrush(look.bars);
    lowerLine_ = limitLine(plot_, look.lower);
    upperLine_ = limitLine(plot_, look.upper);
    plot_->xAxis->setLabel(QCoreApplication::translate("veltrano::BandChart", look.axis));
    plot_->yAxis->setLabel(QCoreApplication::translate("veltrano::BandChart", "Uren"));
    plot_->setMinimumHeight(120);
    plot_->setAccessibleName(
        quantity == Voltage
            ? QCoreApplication::translate("veltrano::BandChart", "Verdeling spanning")
            : QCoreApplication::translate("veltrano::BandChart", "Verdeling temperatuur"));
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(plot_, 1);
    column->addWidget(figures_);
    // Starts in the empty state, with hidden lines and 0..1 ranges.
    clear();
}

void BandChart::clear() {
    bars_->data()->clear();
    lowerLine_->setVisible(false);
    upperLine_->setVisible(false);
    figures_->clear();
    plot_->xAxis->setRange(0, 1);
    plot_->yAxis->setRange(0, 1);
    // A queued replot is merged with any other request before the next paint.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void BandChart::show(const BandTable& bands, double lower, double upper) {
    if (bands.bands.empty()) {
        clear();
        return;
    }
    const double width = bands.width();
    // A bar as wide as a band, so neighbouring bars touch.
    bars_->setWidth(width);
    QVector<double> keys, hours;
    double highest = 0;
    for (std::size_t i = 0; i < bands.bands.size(); ++i) {
        // Each bar sits at its band's centre: a lower edge of 220 with width 2 gives key 221.
        keys << bands.lowerEdge(i) + width / 2;
        // Seconds to hours: 5400 s gives 1.5.
        hours << bands.bands[i].seconds / 3600;
        highest = std::max(highest, hours.back());
    }
    // The true flag tells the bars the keys are already in ascending order.
    bars_->setData(keys, hours, true);
    placeAt(lowerLine_, lower);
    placeAt(upperLine_, upper);
    // The bands and both limits in view.
    double from = bands.lowerEdge(0), to = bands.lowerEdge(bands.bands.size());
    for (double limit : {lower, upper}) {
        if (std::isfinite(limit)) {
            from = std::min(from, limit);
            to = std::max(to, limit);
        }
    }
    // One band width of margin on either side: bands 200..250 of width 5 with an upper limit of
    // 260 give a range of 195..265.
    plot_->xAxis->setRange(from - width, to + width);
    // Ten per cent of headroom over the highest bar; if every bar is zero, the range falls back to
    // 0..1.
    plot_->yAxis->setRange(0, highest > 0 ? highest * 1.1 : 1);
    figures_->setText(bandFigures(bands, quantity_, lower, upper));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

QString BandChart::figures() const {
    return figures_->text();
}

void BandChart::record(QPicture& picture, QSize size) const {
    QCPPainter painter(&picture);
    // Drawn afresh as vectors: the screen's cached pixmaps stay the screen's.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    // Room for two lines of the figures below the plot.
    const int textHeight = painter.fontMetrics().height() * 2;
    // At least one pixel of plot, even when the size holds little more than the text.
    const QSize plotSize(size.width(), std::max(1, size.height() - textHeight));
    plot_->toPainter(&painter, plotSize.width(), plotSize.height());
    painter.drawText(QRect(0, plotSize.height(), size.width(), textHeight),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, figures_->text());
}

QString bandFigures(const BandTable& bands, BandChart::Quantity quantity, double lower,
                    double upper) {
    const QuantityLook& look = lookOf(quantity);
    const QLocale locale;
    // With a total of zero, every share is shown as 0.
    const double total = bands.secondsAbove + bands.secondsBetween + bands.secondsBelow;
    const auto part = [&](const QString& what, double seconds) {
        const double share = total > 0 ? 100.0 * seconds / total : 0.0;
        // 7200 s of 36000 gives 2.0 hours and 20.0 %, written with the locale's decimal sign.
        return QCoreApplication::translate("veltrano::BandChart", "%1: %2 uur (%3 %)")
            .arg(what, locale.toString(seconds / 3600, 'f', 1), locale.toString(share, 'f', 1));
    };
    // A limit of 253 with two decimals gives "253.00 V".
    const auto limit = [&](double v) {
        return locale.toString(v, 'f', look.decimals) + QLatin1Char(' ') +
               QString::fromUtf8(look.unit);
    };
    // The order is above, between, below, with three spaces between the parts.
    return part(QCoreApplication::translate("veltrano::BandChart", "Boven ") + limit(upper),
                bands.secondsAbove) +
           QStringLiteral("   ") +
           part(QCoreApplication::translate("veltrano::BandChart", "Tussen de grenzen"),
                bands.secondsBetween) +
           QStringLiteral("   ") +
           part(QCoreApplication::translate("veltrano::BandChart", "Onder ") + limit(lower),
                bands.secondsBelow);
}

} // namespace veltrano
