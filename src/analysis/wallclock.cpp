/*
 * Turns run seconds after a start moment into local calendar days and clock text. WallClock caches
 * the start's UTC offset as base_ together with the UTC-millisecond range [from_, to_) over which
 * that offset holds. reach reuses that cache while an instant stays inside the range and calls
 * enter to recompute otherwise. daySpan and put both call reach first and then work from base_
 * alone, and put also caches the text of the last day it wrote.
 */
#include "wallclock.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <QTimeZone>

#include "analysis/numbers.h"

namespace veltrano {

namespace {
// Adding this to a day count since 1970-01-01 gives the Julian day QDate expects, so day 0 is
// 1970-01-01.
constexpr std::int64_t kUnixEpochJulianDay = 2440588;
// Beyond this many seconds either way QDateTime has no moment anyway.
constexpr std::int64_t kMaxSeconds = std::int64_t(1) << 42;

char* putTwoDigits(char* out, int v) {
    *out++ = char('0' + v / 10);
    *out++ = char('0' + v % 10);
    return out;
}

// The bound also keeps startMs plus seconds times 1000 far from int64 overflow: 2^42 s is about
// 4.4e15 ms.
bool withinYears(const QDateTime& start, std::int64_t seconds) {
    return start.isValid() && seconds <= kMaxSeconds && seconds >= -kMaxSeconds;
}

// Start plus whole seconds, where that moment exists: the instant `startMs` (the start's) plus
// the seconds.
std::optional<QDateTime> momentAt(const QDateTime& start, std::int64_t startMs,
                                  std::int64_t seconds) {
    if (!withinYears(start, seconds))
        return std::nullopt;
    QDateTime moment = start.addSecs(seconds);
    // The moment is accepted only when its instant is exactly the start's instant plus the
    // seconds, so later code can derive instants by arithmetic alone.
    if (!moment.isValid() || moment.toMSecsSinceEpoch() != startMs + seconds * 1000)
        return std::nullopt;
    return moment;
}
} // namespace

std::optional<QDateTime> clockTimeAt(const QDateTime& start, double seconds) {
    // The seconds are rounded by clockSecond first. Nothing comes back if rounding fails or the
    // start is invalid.
    const std::optional<std::int64_t> second = clockSecond(seconds);
    if (!second || !start.isValid())
        return std::nullopt;
    return momentAt(start, start.toMSecsSinceEpoch(), *second);
}

WallClock::WallClock(const QDateTime& start) : start_(start) {
    if (start_.isValid())
        startMs_ = start_.toMSecsSinceEpoch();
}

bool WallClock::enter(std::int64_t seconds) {
    const std::optional<QDateTime> found = momentAt(start_, startMs_, seconds);
    if (!found)
        return false;
    const QDateTime& moment = *found;
    const std::int64_t instantMs = startMs_ + seconds * 1000;
    // Example: a start at 1500 ms with an offset of +3600 s gives base_ 3601, so run second 10 is
    // local second 3611.
    const int offset = moment.offsetFromUtc();
    // floor((start + offset + 1000 s) / 1000) = floor((start + offset) / 1000) + s
    base_ = floorDivide(startMs_ + std::int64_t(offset) * 1000, 1000);
    // Without a usable zone the offset holds for this instant only.
    from_ = instantMs;
    to_ = instantMs + 1;
    const Qt::TimeSpec kind = start_.timeSpec();
    // UTC and fixed-offset starts never change their offset, so the range covers every instant.
    if (kind == Qt::UTC || kind == Qt::OffsetFromUTC) {
        from_ = std::numeric_limits<std::int64_t>::min();
        to_ = std::numeric_limits<std::int64_t>::max();
        return true;
    }
    const QTimeZone zone = start_.timeZone();
    if (!zone.isValid() || zone.offsetFromUtc(moment) != offset)
        return true;
    if (!zone.hasTransitions()) {
        from_ = std::numeric_limits<std::int64_t>::min();
        to_ = std::numeric_limits<std::int64_t>::max();
        return true;
    }
    // The previous transition is sought from one millisecond after the moment, so a transition
    // exactly at the moment counts as the start of its range.
    const QTimeZone::OffsetData before = zone.previousTransition(moment.addMSecs(1));
    const QTimeZone::OffsetData after = zone.nextTransition(moment);
    from_ = before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch()
                                   : std::numeric_limits<std::int64_t>::min();
    to_ = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch()
                                : std::numeric_limits<std::int64_t>::max();
    if (from_ > instantMs || to_ <= instantMs) { // the zone disagrees with itself: no reuse
        from_ = instantMs;
        to_ = instantMs + 1;
    }
    return true;
}

bool WallClock::reach(std::int64_t seconds) {
    if (!withinYears(start_, seconds))
        return false;
    const std::int64_t instantMs = startMs_ + seconds * 1000;
    // Reuses the cached offset while the instant lies in [from_, to_) and recomputes otherwise.
    // Returns false when the seconds are out of bounds or have no moment.
    return (instantMs >= from_ && instantMs < to_) || enter(seconds);
}

QDate WallClock::dateOfDay(std::int64_t day) {
    return QDate::fromJulianDay(day + kUnixEpochJulianDay);
}

bool WallClock::daySpan(std::int64_t seconds, DaySpan& span) {
    if (!reach(seconds))
        return false;
    // Example: base_ 3600 and seconds 90000 give local second 93600 and day 1. clockBase is then
    // -82800, and the span runs from 82800 to 169200, the run seconds of that local day.
    const std::int64_t day = floorDivide(base_ + seconds, 86400);
    span.day = day;
    span.clockBase = base_ - day * 86400;
    // The day's seconds under this offset, cut to the instants that share it.
    span.from = -span.clockBase;
    span.to = 86400 - span.clockBase;
    if (from_ != std::numeric_limits<std::int64_t>::min())
        span.from = std::max(span.from, -floorDivide(startMs_ - from_, 1000));
    if (to_ != std::numeric_limits<std::int64_t>::max())
        span.to = std::min(span.to, -floorDivide(startMs_ - to_, 1000));
    // Clamped to the range withinYears accepts, with to kept exclusive.
    span.from = std::max(span.from, -kMaxSeconds);
    span.to = std::min(span.to, kMaxSeconds + 1);
    return true;
}

char* WallClock::put(char* out, std::int64_t seconds) {
    if (!reach(seconds))
        return out;
    const std::int64_t local = base_ + seconds;
    // One unsigned comparison catches both a second before dayStart_, which wraps to a huge value,
    // and one a day or more after it. The cached date text is rebuilt only on a new day.
    if (std::uint64_t(local) - std::uint64_t(dayStart_) >= 86400) {
        const std::int64_t day = floorDivide(local, 86400);
        const QByteArray text = dateOfDay(day).toString(u"yyyy-MM-dd").toLatin1();
        if (text.size() != 10) { // years beyond four digits: Qt's own text
            // INT64_MIN makes the next call's check fail for any reachable second, so the cache is
            // rebuilt then.
            dayStart_ = INT64_MIN;
            const QByteArray whole =
                start_.addSecs(seconds).toString(u"yyyy-MM-ddTHH:mm:ss").toLatin1().left(kMaxChars);
            // Qt's text is cut to kMaxChars, so out needs room for that many bytes here, against
            // 19 on the usual path.
            std::memcpy(out, whole.constData(), std::size_t(whole.size()));
            return out + whole.size();
        }
        std::memcpy(dayText_, text.constData(), 10);
        dayText_[10] = 'T';
        dayStart_ = day * 86400;
    }
    // Example: second of day 3725 prints as 01:02:05.
    const auto secondOfDay = unsigned(std::uint64_t(local) - std::uint64_t(dayStart_));
    std::memcpy(out, dayText_, 11);
    out = putTwoDigits(out + 11, int(secondOfDay / 3600));
    *out++ = ':';
    out = putTwoDigits(out, int(secondOfDay / 60 % 60));
    *out++ = ':';
    return putTwoDigits(out, int(secondOfDay % 60));
}

} // namespace veltrano
