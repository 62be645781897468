// The time axis of the chart: the unit's ticks or the clock's, and a moment as text and back.
#include "chart/chartview.h"

#include <algorithm>

#include <QCheckBox>
#include <QCoreApplication>
#include <qcustomplot.h>

#include "analysis/numbers.h"
#include "chart/axistitles.h"
#include "chart/beginpointlines.h"
#include "chart/chartplot.h"
#include "chart/clockticker.h"
#include "chart/measuringlines.h"
#include "chart/notemarks.h"
#include "recording/timeunits.h"

namespace veltrano {

// The time axis's title and the readout's word, in the language shown.
QString ChartView::unitTitle() const {
    return QCoreApplication::translate("veltrano::TimeUnits",
                                       kTimeUnits[std::size_t(unit_)].plural);
}

void ChartView::setUnit(int index) {
    unit_ = std::clamp(index, 0, int(kTimeUnits.size()) - 1);
    plot_->titles()->setTitle(plot_->xAxis, unitTitle());
    beginLines_->setDivisor(kTimeUnits[unit_].divisor);
    noteMarks_->setDivisor(kTimeUnits[unit_].divisor);
    showTimeAxis();
}

bool ChartView::clockTimeShown() const {
    return clockTimeBox_->isChecked() && clockStart_.isValid();
}

void ChartView::setClockStart(const QDateTime& start) {
    clockStart_ = start;
    showTimeAxis();
}

QString ChartView::timeText(double x) const {
    if (clockTimeShown()) {
        const QString text = clockText(clockStart_, x, kTimeUnits[std::size_t(unit_)].divisor);
        if (!text.isEmpty())
            return text;
    }
    return formatMeasured(x, QLocale());
}

std::optional<double> ChartView::readTime(const QString& text, bool onClock) const {
    const QString t = text.simplified();
    if (!onClock) {
        bool ok = false;
        const double x = QLocale().toDouble(t, &ok);
        return ok ? std::optional(x) : std::nullopt;
    }
    if (!clockStart_.isValid())
        return std::nullopt;
    for (const char* format : {"dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy HH:mm", "dd-MM-yyyy"}) {
        QDateTime moment = QDateTime::fromString(t, QString::fromLatin1(format));
        if (!moment.isValid())
            continue;
        moment = QDateTime(moment.date(), moment.time(), clockStart_.timeZone());
        return double(clockStart_.msecsTo(moment)) / 1000.0 /
               kTimeUnits[std::size_t(unit_)].divisor;
    }
    return std::nullopt;
}

// The ticks and every label of a moment in the unit or on the clock, as "Kloktijd" says.
void ChartView::showTimeAxis() {
    if (clockTimeShown()) {
        clockTicker_->setClock(clockStart_, kTimeUnits[std::size_t(unit_)].divisor);
        plot_->xAxis->setTicker(clockTicker_);
    } else {
        plot_->xAxis->setTicker(unitTicker_);
    }
    lines_->updateLabels([this](double x) { return timeText(x); });
    axisChanged();
    reportLines();
}

} // namespace veltrano
