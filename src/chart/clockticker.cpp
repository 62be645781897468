#include "chart/clockticker.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "analysis/wallclock.h"

namespace veltrano {

namespace {

constexpr qint64 kMinute = 60, kHour = 3600, kDay = 86400, kWeek = 7 * kDay;
// Round steps of the clock; beyond the last, whole multiples of it.
constexpr qint64 kSteps[] = {
    1,        2,           5,           10,           15,           30,
    kMinute,  2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
    kHour,    2 * kHour,   3 * kHour,   6 * kHour,    12 * kHour,   kDay,
    2 * kDay, kWeek,       2 * kWeek,   4 * kWeek};
// More ticks than a screen can label mean a broken range: none then.
constexpr int kMostTicks = 2000;

// The first clock moment at or after `from` on the step's grid: whole steps since midnight
// below a day, midnights for days (even days since 1970 for two), Mondays for weeks.
QDateTime firstOnGrid(const QDateTime& from, qint64 step) {
    const QDate day = from.date();
    if (step < kDay) {
        const qint64 second =
            from.time().msecsSinceStartOfDay() / 1000 + (from.time().msec() > 0 ? 1 : 0);
        const qint64 onGrid = (second + step - 1) / step * step;
        if (onGrid >= kDay)
            return day.addDays(1).startOfDay(from.timeZone());
        return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(onGrid * 1000)), from.timeZone());
    }
    QDate first = from.time() == QTime(0, 0) ? day : day.addDays(1);
    if (step == 2 * kDay && first.toJulianDay() % 2)
        first = first.addDays(1);
    if (step >= kWeek)
        first = first.addDays((8 - first.dayOfWeek()) % 7);
    return first.startOfDay(from.timeZone());
}

QDateTime nextOnGrid(const QDateTime& t, qint64 step) {
    // Days as the calendar has them, whatever a change of summer time does to their length.
    return step < kDay ? t.addSecs(step) : t.addDays(step / kDay);
}

} // namespace

QString clockText(const QDateTime& start, double units, int secondsPerUnit) {
    const auto t = clockTimeAt(start, units * secondsPerUnit);
    return t ? t->toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : QString();
}

void ClockTicker::setClock(const QDateTime& start, int secondsPerUnit) {
    start_ = start;
    secondsPerUnit_ = std::max(1, secondsPerUnit);
}

double ClockTicker::getTickStep(const QCPRange& range) {
    const double wanted = range.size() * secondsPerUnit_ / std::max(1, tickCount());
    const auto* step = std::find_if(std::begin(kSteps), std::end(kSteps),
                                    [wanted](qint64 s) { return double(s) >= wanted; });
    const qint64 last = kSteps[std::size(kSteps) - 1];
    stepSeconds_ = step != std::end(kSteps)
                       ? *step
                       : last * qint64(std::ceil(std::min(wanted / double(last), 1e6)));
    return double(stepSeconds_) / secondsPerUnit_;
}

int ClockTicker::getSubTickCount(double) {
    return 0;
}

QVector<double> ClockTicker::createTickVector(double tickStep, const QCPRange& range) {
    if (!start_.isValid())
        return QCPAxisTicker::createTickVector(tickStep, range);
    QVector<double> ticks;
    const auto from = clockTimeAt(start_, std::floor(range.lower * secondsPerUnit_));
    if (!from)
        return ticks;
    for (QDateTime t = firstOnGrid(*from, stepSeconds_); t.isValid() && ticks.size() < kMostTicks;
         t = nextOnGrid(t, stepSeconds_)) {
        const double units = double(start_.msecsTo(t)) / 1000.0 / secondsPerUnit_;
        if (units > range.upper)
            break;
        ticks.push_back(units);
    }
    return ticks;
}

QString ClockTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    const auto t = clockTimeAt(start_, tick * secondsPerUnit_);
    if (!t)
        return {};
    if (stepSeconds_ >= kDay)
        return t->toString(QStringLiteral("dd-MM-yyyy"));
    return t->toString(stepSeconds_ < kMinute ? QStringLiteral("HH:mm:ss\ndd-MM-yyyy")
                                              : QStringLiteral("HH:mm\ndd-MM-yyyy"));
}

} // namespace veltrano
