/*
 * Fills six plain-text labels with what lies between the chart's two measuring lines: the time
 * between them, and for voltage and temperature the sample count, lowest, highest and mean value
 * and the hours above and below the limits, for the recording and, when set, a compared recording.
 * The constructor lays out the labels and connects the chart's line-moved signal and markers box.
 * Each setter stores its input and then recomputes through showLines with the kept positions x1_
 * and x2_, so the labels reflect the latest index, comparison and offset. text() joins the shown
 * labels into lines.
 */
#include "chart/measuringstatistics.h"

#include <cmath>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

#include "chart/chartview.h"
#include "chart/measuringlines.h"
#include "recording/timeunits.h"

namespace veltrano {

namespace {

// Positions in labels_, in the same order as the constructor's cells table, so reordering one
// means reordering the other.
enum Label {
    UnitTime,
    ClockTime,
    VoltageFigures,
    TemperatureFigures,
    ComparedVoltage,
    ComparedTemperature
};

// An empty range gives only the quantity and "geen metingen". Otherwise values get two decimals in
// the locale, and seconds above or below become hours: 5400 seconds gives 5400 / 3600 = 1.5, shown
// as "1.50 u" with the locale's decimal sign.
QString figuresText(const QString& quantity, const RangeFigures& f, const QString& unit,
                    const QLocale& locale) {
    if (f.count == 0)
        return quantity +
               QCoreApplication::translate("veltrano::MeasuringStatistics", ": geen metingen");
    const auto value = [&](double v) { return locale.toString(v, 'f', 2); };
    const auto hours = [&](double seconds) {
        return value(seconds / 3600) +
               QCoreApplication::translate("veltrano::MeasuringStatistics", " u");
    };
    // The unit follows the mean only; min and max are shown bare.
    return quantity + QStringLiteral(": ") + locale.toString(f.count) +
           QCoreApplication::translate("veltrano::MeasuringStatistics", " metingen, min ") +
           value(f.minimum) +
           QCoreApplication::translate("veltrano::MeasuringStatistics", ", max ") +
           value(f.maximum) +
           QCoreApplication::translate("veltrano::MeasuringStatistics", ", gem. ") + value(f.mean) +
           unit + QCoreApplication::translate("veltrano::MeasuringStatistics", ", boven ") +
           hours(f.secondsAbove) +
           QCoreApplication::translate("veltrano::MeasuringStatistics", ", onder ") +
           hours(f.secondsBelow);
}

} // namespace

MeasuringStatistics::MeasuringStatistics(ChartView* chart, QWidget* parent)
    : QWidget(parent), chart_(chart) {
    setObjectName(QStringLiteral("measuringStatistics"));
    setAccessibleName(QCoreApplication::translate("veltrano::MeasuringStatistics", "Meetlijnen"));
    const QString description = QCoreApplication::translate(
        "veltrano::MeasuringStatistics",
        "Tussen de twee meetlijnen: de tijd, en voor spanning en temperatuur het aantal "
        "metingen, de laagste, hoogste en gemiddelde waarde en de uren boven de bovengrens en "
        "onder de ondergrens");
    setAccessibleDescription(description);
    setToolTip(description);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    // The times on the left; the figures on the right, the compared recording's under the
    // recording's own.
    const std::array<std::pair<int, int>, 6> cells{
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}};
    // Label i goes to cells[i]: the two times in column 0, rows 0 and 1; the four figure lines in
    // column 1, rows 0 to 3.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setTextFormat(Qt::PlainText);
        labels_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(labels_[i], cells[i].first, cells[i].second);
    }
    // Stay hidden until setComparisonIndex gets a non-empty index.
    labels_[ComparedVoltage]->hide();
    labels_[ComparedTemperature]->hide();
    // Where the chart is narrower than the figures, they are cut off at its edge rather than
    // widen the window or, wrapped, make it taller than a laptop's screen; the whole line is
    // in the label's tip.
    for (Label l : {VoltageFigures, TemperatureFigures, ComparedVoltage, ComparedTemperature})
        labels_[l]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Column 1, the figures, takes all spare width.
    grid->setColumnStretch(1, 1);

    // Without a chart nothing is connected, the lines stay at 0 and 0 and the widget stays hidden.
    // chart_ is a QPointer, so showLines also copes with the chart going away later.
    if (chart_) {
        connect(chart_, &ChartView::measuringLinesMoved, this, &MeasuringStatistics::showLines);
        connect(chart_->markersCheckBox(), &QCheckBox::toggled, this, &QWidget::setVisible);
        x1_ = chart_->measuringLine(1);
        x2_ = chart_->measuringLine(2);
    }
    if (!chart_ || !chart_->markersActive())
        hide();
    // Fills the labels once, so they are not blank before the first move of a line.
    showLines(x1_, x2_);
}

void MeasuringStatistics::setIndex(RangeStatisticsIndex index) {
    index_ = std::move(index);
    showLines(x1_, x2_);
}

void MeasuringStatistics::clearIndex() {
    // An empty index leaves the figure labels and their tips empty in showLines.
    setIndex(RangeStatisticsIndex());
}

void MeasuringStatistics::setComparisonIndex(RangeStatisticsIndex index, double offset) {
    comparison_ = std::move(index);
    comparisonOffset_ = offset;
    // The compared rows are shown exactly while a comparison index is set.
    for (Label l : {ComparedVoltage, ComparedTemperature})
        labels_[l]->setVisible(!comparison_.empty());
    showLines(x1_, x2_);
}

void MeasuringStatistics::setComparisonOffset(double offset) {
    comparisonOffset_ = offset;
    showLines(x1_, x2_);
}

void MeasuringStatistics::clearComparison() {
    // An empty index hides the compared rows; their old text stays but is neither shown nor
    // included by text().
    setComparisonIndex(RangeStatisticsIndex(), 0);
}

void MeasuringStatistics::showLines(double x1, double x2) {
    x1_ = x1;
    x2_ = x2;
    const QLocale locale;
    // Without a chart the initial time unit is used.
    const TimeUnit& unit = kTimeUnits[std::size_t(chart_ ? chart_->unit() : kInitialTimeUnit)];
    // On the clock: the two moments; else the distance in the unit.
    labels_[UnitTime]->setText(
        chart_ && chart_->clockTimeShown()
            ? chart_->timeText(std::min(x1, x2)) + QStringLiteral(" – ") +
                  chart_->timeText(std::max(x1, x2))
            : MeasuringLines::distanceText(
                  x1, x2, locale, QCoreApplication::translate("veltrano::TimeUnits", unit.plural)));
    // The order of the lines does not matter. The distance times the unit's divisor is passed on:
    // lines at 2 and 5 with divisor 60 give 3 * 60 = 180.
    labels_[ClockTime]->setText(shortDurationText(std::abs(x2 - x1) * unit.divisor));
    QString voltage, temperature;
    if (!index_.empty()) {
        const RangeStatistics s = index_.between(x1, x2);
        voltage =
            figuresText(QCoreApplication::translate("veltrano::MeasuringStatistics", "Spanning"),
                        s.voltage, QStringLiteral(" V"), locale);
        temperature =
            figuresText(QCoreApplication::translate("veltrano::MeasuringStatistics", "Temperatuur"),
                        s.temperature, QStringLiteral(" °C"), locale);
    }
    labels_[VoltageFigures]->setText(voltage);
    labels_[TemperatureFigures]->setText(temperature);
    labels_[VoltageFigures]->setToolTip(voltage);
    labels_[TemperatureFigures]->setToolTip(temperature);
    if (!comparison_.empty()) {
        // A chart position x is x - offset in the compared recording: offset 10 with lines at 12
        // and 15 reads that recording from 2 to 5.
        const RangeStatistics s =
            comparison_.between(x1 - comparisonOffset_, x2 - comparisonOffset_);
        const QString v = figuresText(
            QCoreApplication::translate("veltrano::MeasuringStatistics", "Spanning (vergelijking)"),
            s.voltage, QStringLiteral(" V"), locale);
        const QString t = figuresText(QCoreApplication::translate("veltrano::MeasuringStatistics",
                                                                  "Temperatuur (vergelijking)"),
                                      s.temperature, QStringLiteral(" °C"), locale);
        labels_[ComparedVoltage]->setText(v);
        labels_[ComparedTemperature]->setText(t);
        labels_[ComparedVoltage]->setToolTip(v);
        labels_[ComparedTemperature]->setToolTip(t);
    }
}

// Each row is the left label, two blanks and the right label, or the left label alone when the
// right one is empty; the compared rows are added only while a comparison is set.
QString MeasuringStatistics::text() const {
    const auto line = [](const QLabel* left, const QLabel* right) {
        return right->text().isEmpty() ? left->text()
                                       : left->text() + QStringLiteral("  ") + right->text();
    };
    QString text = line(labels_[UnitTime], labels_[VoltageFigures]) + QLatin1Char('\n') +
                   line(labels_[ClockTime], labels_[TemperatureFigures]);
    if (!comparison_.empty())
        text += QLatin1Char('\n') + labels_[ComparedVoltage]->text() + QLatin1Char('\n') +
                labels_[ComparedTemperature]->text();
    return text;
}

} // namespace veltrano
