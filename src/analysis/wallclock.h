#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include <QDateTime>

namespace veltrano {

// The one rule for the clock time of a moment, `seconds` after "Datum aansluiting": the
// exports, the days, the event table and the measuring lines all go through clockSecond() and
// clockTimeAt().
//
// The whole second of the clock: the nearest, halves to the later one. None for seconds that
// are not finite or too large for whole seconds to stay exact (2^53 and more); no recording
// comes near them.
inline std::optional<std::int64_t> clockSecond(double seconds) {
    if (!(std::fabs(seconds) < 9e15)) // NaN too
        return std::nullopt;
    return static_cast<std::int64_t>(std::floor(seconds + 0.5));
}

// Whether the clock second of `seconds` comes before `second`, for walks over many samples
// that only need to know where a day ends.
inline bool clockSecondBefore(double seconds, std::int64_t second) {
    return seconds + 0.5 < double(second);
}

// The clock time of a moment: start plus its clock second, as QDateTime::addSecs gives it; none
// where clockSecond() has none, beyond the years WallClock writes, for a start that is not
// valid, or where Qt has no such moment. WallClock writes the same time, faster.
std::optional<QDateTime> clockTimeAt(const QDateTime& start, double seconds);

// The wall-clock text "yyyy-MM-ddTHH:mm:ss" of a start moment plus whole seconds, as
// QDateTime::addSecs gives it, so that summer-time changes show as the clock showed them.
// The offset from UTC is reused while no transition of the start's time zone lies between,
// which keeps millions of rows from each asking the time-zone database.
class WallClock {
public:
    static constexpr int kMaxChars = 32;

    explicit WallClock(const QDateTime& start);

    // Writes the text of a clock second (clockSecond()) into out (room for kMaxChars) and
    // returns its end; nothing for a moment that does not exist.
    char* put(char* out, std::int64_t seconds);

    // The calendar day on which put() writes start + seconds, and the whole seconds around it
    // that lie on that day under the same offset from UTC, so that callers ask again only when
    // they leave them.
    struct DaySpan {
        std::int64_t day;       // days since 1970-01-01 on the local clock
        std::int64_t from;      // first second of the span
        std::int64_t to;        // one past its last second
        std::int64_t clockBase; // second of the day = seconds + clockBase, within the span
    };
    // False for a moment that does not exist, for which put() writes nothing.
    bool daySpan(std::int64_t seconds, DaySpan& span);
    static QDate dateOfDay(std::int64_t day);

private:
    bool enter(std::int64_t seconds);
    bool reach(std::int64_t seconds);

    QDateTime start_;
    std::int64_t startMs_ = 0;
    // UTC instants [from_, to_) share one offset; their local second is base_ + seconds.
    std::int64_t from_ = 0;
    std::int64_t to_ = 0;
    std::int64_t base_ = 0;
    std::int64_t dayStart_ = INT64_MIN; // local second at which the day of dayText_ begins
    char dayText_[11] = {};
};

} // namespace veltrano
