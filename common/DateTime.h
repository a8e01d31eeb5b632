#pragma once
// A point in time as 100-nanosecond ticks since 0001-01-01 00:00:00 on the proleptic Gregorian
// calendar, with a kind saying which clock the ticks are on. Semantics follow the .NET type the
// game's stored dates come from: comparisons and differences look at the ticks only, never the
// kind, so a local and a UTC value with the same ticks are "equal".
//
// Out-of-range results clamp to minValue()/maxValue() instead of failing: the game never comes
// near year 1 or 9999, and a clamped date is easier to live with on a player's device than a
// crash. Invalid calendar fields are programmer errors (asserted; clamped into range without
// assertions). Checked entry points for outside data return a Result.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "common/TimeSpan.h"

namespace glim {

struct UtcOffsetSource;

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// "Sunday" ... "Saturday": the weekday names stored in the save.
[[nodiscard]] std::string_view dayOfWeekName(DayOfWeek day);
// The exact, case-sensitive English name back to the day.
[[nodiscard]] Result<DayOfWeek> parseDayOfWeek(std::string_view name);

class DateTime {
public:
    static constexpr std::int64_t kMinTicks = 0;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, unspecified: the value the game clock starts from.
    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(clampTicks(ticks)), kind_(kind) {}

    static DateTime fromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // A UTC time; clamps when the count is outside the representable years.
    static DateTime fromUnixMilliseconds(std::int64_t milliseconds);
    // The same for outside data, where a count beyond year 9999 (or before year 1) is an error.
    static Result<DateTime> tryFromUnixMilliseconds(std::int64_t milliseconds);

    static constexpr DateTime minValue() { return DateTime(kMinTicks); }
    static constexpr DateTime maxValue() { return DateTime(kMaxTicks); }
    static constexpr bool isValidTicks(std::int64_t ticks) { return ticks >= kMinTicks && ticks <= kMaxTicks; }
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    [[nodiscard]] constexpr std::int64_t ticks() const { return ticks_; }
    [[nodiscard]] constexpr DateTimeKind kind() const { return kind_; }
    [[nodiscard]] constexpr DateTime withKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    // Milliseconds since 1970-01-01 00:00:00 on the same clock as the ticks, rounded down.
    [[nodiscard]] std::int64_t toUnixMilliseconds() const;

    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] int day() const;
    [[nodiscard]] int dayOfYear() const;
    [[nodiscard]] DayOfWeek dayOfWeek() const;
    [[nodiscard]] int hour() const { return timeOfDay().hours(); }
    [[nodiscard]] int minute() const { return timeOfDay().minutes(); }
    [[nodiscard]] int second() const { return timeOfDay().seconds(); }
    [[nodiscard]] int millisecond() const { return timeOfDay().milliseconds(); }
    // Midnight of the same calendar day, same kind.
    [[nodiscard]] DateTime date() const;
    [[nodiscard]] TimeSpan timeOfDay() const;

    [[nodiscard]] DateTime addTicks(std::int64_t ticks) const;
    [[nodiscard]] DateTime addMilliseconds(double milliseconds) const;
    [[nodiscard]] DateTime addSeconds(double seconds) const;
    [[nodiscard]] DateTime addMinutes(double minutes) const;
    [[nodiscard]] DateTime addHours(double hours) const;
    [[nodiscard]] DateTime addDays(double days) const;

    DateTime operator+(TimeSpan span) const { return addTicks(span.ticks()); }
    DateTime operator-(TimeSpan span) const;
    // Ticks minus ticks; the kinds are not looked at.
    TimeSpan operator-(DateTime other) const { return TimeSpan::fromTicks(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }

    // "2026-12-23T07:30:12.000", to the millisecond, then "Z" for UTC. Unspecified times have no
    // zone and get no suffix; nor does a local time here, since the value does not know its
    // offset: the overloads write one.
    [[nodiscard]] std::string toIso8601() const;
    // As above, with a local time followed by the given offset, "+01:00" or "-05:30".
    [[nodiscard]] std::string toIso8601(TimeSpan utcOffset) const;
    // As above, with a local time followed by the zone's offset at that wall-clock time.
    [[nodiscard]] std::string toIso8601(const UtcOffsetSource& zone) const;

private:
    static constexpr std::int64_t clampTicks(std::int64_t ticks) {
        return ticks < kMinTicks ? kMinTicks : (ticks > kMaxTicks ? kMaxTicks : ticks);
    }

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace glim
