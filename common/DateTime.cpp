/*
 * Converts between a tick count and calendar fields, Unix milliseconds and ISO 8601 text. The
 * calendar getters and the text methods split the ticks through datePartsOf, while fromDate goes
 * the other way by counting the days before the date. Additions pass through saturatingAdd and
 * then the DateTime constructor, which clamps into the years 1 to 9999, so a sum neither wraps nor
 * fails.
 */
#include "common/DateTime.h"

#include "common/UtcOffsetSource.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <limits>

namespace glim {
namespace {

constexpr std::int64_t kDaysPerYear = 365;
constexpr std::int64_t kDaysPer4Years = kDaysPerYear * 4 + 1;
// The last year of a century is normally not a leap year, so one day comes off: 1461 * 25 - 1 =
// 36524. Each 400 years get that day back, which makes 146097.
constexpr std::int64_t kDaysPer100Years = kDaysPer4Years * 25 - 1;
constexpr std::int64_t kDaysPer400Years = kDaysPer100Years * 4 + 1;

// Days before each month, indexed by month - 1. The thirteenth entry is the length of the year, so
// entry [month] is the end of that month and the search in datePartsOf stops by December.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// In the order of the DayOfWeek values, since the index is cast to the enum and back.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

struct DateParts {
    int year = 1;
    int month = 1;
    int day = 1;
    int dayOfYear = 1;
};

// Peels whole 400-, 100-, 4- and 1-year cycles off the day count; the last year of a cycle is
// the one with the extra day, hence the clamps of 4 to 3.
DateParts datePartsOf(std::int64_t ticks) {
    std::int64_t n = ticks / TimeSpan::kTicksPerDay;
    const std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // The last day of year 400 is day 146096: 146096 / 36524 gives 4, clamped to 3, which leaves
    // 36524. Then y4 is 24 and y1 is clamped from 4 to 3, leaving 365, so the date is day 366 of
    // year 400.
    const std::int64_t y100 = std::min<std::int64_t>(n / kDaysPer100Years, 3);
    n -= y100 * kDaysPer100Years;
    const std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    const std::int64_t y1 = std::min<std::int64_t>(n / kDaysPerYear, 3);
    n -= y1 * kDaysPerYear;

    DateParts parts;
    parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.dayOfYear = static_cast<int>(n) + 1;
    // The counts start at 0, so y1 == 3 is the fourth year of its cycle, and y4 == 24 then makes
    // it the last of its century. For 1900, y100 is 2, so it is not a leap year; for 2000 it is 3.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& toMonth = leap ? kDaysToMonth366 : kDaysToMonth365;
    int month = 1;
    while (n >= toMonth[static_cast<std::size_t>(month)]) ++month;
    parts.month = month;
    parts.day = static_cast<int>(n) - toMonth[static_cast<std::size_t>(month - 1)] + 1;
    return parts;
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::string isoWithoutSuffix(const DateTime& t) {
    const DateParts parts = datePartsOf(t.ticks());
    // The year has at most four digits because ticks are clamped, so the text is 23 characters
    // long. Ticks below a millisecond are cut off, not rounded.
    char text[40] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", parts.year, parts.month, parts.day,
                  t.hour(), t.minute(), t.second(), t.millisecond());
    return text;
}

} // namespace

std::string_view dayOfWeekName(DayOfWeek day) {
    // A negative value becomes a huge unsigned index, so the one upper bound catches both ends.
    const auto index = static_cast<std::size_t>(day);
    assert(index < kDayNames.size() && "DayOfWeek out of range");
    return index < kDayNames.size() ? kDayNames[index] : std::string_view{};
}

Result<DayOfWeek> parseDayOfWeek(std::string_view name) {
    for (std::size_t i = 0; i < kDayNames.size(); ++i) {
        if (kDayNames[i] == name) return static_cast<DayOfWeek>(i);
    }
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string here.
    std::string message(1, '"');
    message.append(name).append("\" is not a weekday name");
    return fail(std::move(message));
}

bool DateTime::isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::daysInMonth(int year, int month) {
    assert(month >= 1 && month <= 12 && "month out of range");
    month = std::clamp(month, 1, 12);
    const auto& toMonth = isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // February of a leap year is 60 - 31 = 29.
    return toMonth[static_cast<std::size_t>(month)] - toMonth[static_cast<std::size_t>(month - 1)];
}

DateTime DateTime::fromDate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                            DateTimeKind kind) {
    assert(year >= 1 && year <= 9999 && "year out of range");
    assert(month >= 1 && month <= 12 && "month out of range");
    // Year and month are clamped before daysInMonth limits the day. Without assertions, 30
    // February 2023 becomes 28 February.
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    assert(day >= 1 && day <= daysInMonth(year, month) && "day out of range");
    assert(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           "time of day out of range");
    assert(millisecond >= 0 && millisecond < 1000 && "millisecond out of range");
    day = std::clamp(day, 1, daysInMonth(year, month));

    // Whole years before this one; y / 4 - y / 100 + y / 400 counts their leap days. For
    // 1970-01-01, y is 1969 and days is 718685 + 492 - 19 + 4 = 719162.
    const std::int64_t y = year - 1;
    const auto& toMonth = isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    const std::int64_t days =
        y * 365 + y / 4 - y / 100 + y / 400 + toMonth[static_cast<std::size_t>(month - 1)] + day - 1;
    const std::int64_t timeTicks = std::clamp(hour, 0, 23) * TimeSpan::kTicksPerHour +
                                   std::clamp(minute, 0, 59) * TimeSpan::kTicksPerMinute +
                                   std::clamp(second, 0, 59) * TimeSpan::kTicksPerSecond +
                                   std::clamp(millisecond, 0, 999) * TimeSpan::kTicksPerMillisecond;
    return DateTime(days * TimeSpan::kTicksPerDay + timeTicks, kind);
}

Result<DateTime> DateTime::tryFromUnixMilliseconds(std::int64_t milliseconds) {
    // Bounds taken before multiplying, so no count can overflow the tick arithmetic.
    constexpr std::int64_t kMinMs = -kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
    constexpr std::int64_t kMaxMs = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
    if (milliseconds < kMinMs || milliseconds > kMaxMs) {
        return fail(std::to_string(milliseconds) + " ms since 1970 is outside the years 1 to 9999");
    }
    return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::kTicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::fromUnixMilliseconds(std::int64_t milliseconds) {
    // The accepted range includes 0, so after a failure the sign alone tells which end was missed.
    // The limits carry no kind of their own and must be marked as UTC.
    if (auto checked = tryFromUnixMilliseconds(milliseconds)) return checked.value();
    return milliseconds < 0 ? minValue().withKind(DateTimeKind::Utc) : maxValue().withKind(DateTimeKind::Utc);
}

std::int64_t DateTime::toUnixMilliseconds() const {
    // Ticks are never negative, so the division rounds down.
    return ticks_ / TimeSpan::kTicksPerMillisecond - kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
}

int DateTime::year() const { return datePartsOf(ticks_).year; }
int DateTime::month() const { return datePartsOf(ticks_).month; }
int DateTime::day() const { return datePartsOf(ticks_).day; }
int DateTime::dayOfYear() const { return datePartsOf(ticks_).dayOfYear; }

// Day 0 was a Monday.
DayOfWeek DateTime::dayOfWeek() const {
    // The + 1 moves Monday from 0 to its enum value 1. 1970-01-01 is day 719162, and 719163 % 7 =
    // 4, a Thursday.
    return static_cast<DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
TimeSpan DateTime::timeOfDay() const { return TimeSpan::fromTicks(ticks_ % TimeSpan::kTicksPerDay); }

// Saturates first, because the constructor can clamp only a sum that has not wrapped.
DateTime DateTime::addTicks(std::int64_t ticks) const { return DateTime(saturatingAdd(ticks_, ticks), kind_); }
DateTime DateTime::addMilliseconds(double milliseconds) const {
    return *this + TimeSpan::fromMilliseconds(milliseconds);
}
DateTime DateTime::addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
DateTime DateTime::addMinutes(double minutes) const { return *this + TimeSpan::fromMinutes(minutes); }
DateTime DateTime::addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
DateTime DateTime::addDays(double days) const { return *this + TimeSpan::fromDays(days); }

DateTime DateTime::operator-(TimeSpan span) const {
    // Subtracts directly instead of adding the negated span, as the lowest 64-bit count has no
    // positive counterpart.
    std::int64_t difference = 0;
    // Only a hugely negative span can overflow, and it lands past the end.
    if (__builtin_sub_overflow(ticks_, span.ticks(), &difference)) difference = kMaxTicks;
    // A difference below zero is raised to minValue() by the constructor.
    return DateTime(difference, kind_);
}

std::string DateTime::toIso8601() const {
    std::string text = isoWithoutSuffix(*this);
    if (kind_ == DateTimeKind::Utc) text += 'Z';
    return text;
}

std::string DateTime::toIso8601(TimeSpan utcOffset) const {
    if (kind_ != DateTimeKind::Local) return toIso8601();
    const std::int64_t totalMinutes = utcOffset.ticks() / TimeSpan::kTicksPerMinute;
    // The sign is split off because / and % would each carry it into the text. An offset of -330
    // minutes gives 330, then 5 and 30, written "-05:30".
    const std::int64_t magnitude = totalMinutes < 0 ? -totalMinutes : totalMinutes;
    char suffix[16] = {};
    std::snprintf(suffix, sizeof suffix, "%c%02lld:%02lld", totalMinutes < 0 ? '-' : '+',
                  static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    return isoWithoutSuffix(*this) + suffix;
}

std::string DateTime::toIso8601(const UtcOffsetSource& zone) const {
    // The kind is tested first, so the zone is asked only about local times.
    if (kind_ != DateTimeKind::Local) return toIso8601();
    return toIso8601(zone.utcOffsetAtLocal(*this));
}

} // namespace glim
