/*
 * Checks DateTime's conversions between calendar fields, ticks, weekday names, Unix milliseconds
 * and ISO 8601 text, and its arithmetic, against fixed expected values. A table of known dates
 * anchors the tick counts, and the later tests build on fromDate and on differences between
 * results. Equality looks at ticks alone, so tests that care about the kind check it separately. A
 * small zone with one fixed offset stands in for the system's zone where ISO text needs one.
 */
#include "common/DateTime.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "common/UtcOffsetSource.h"

namespace glim {
namespace {

// One instant written twice: as calendar fields and as ticks of 100 ns counted from 0001-01-01
// 00:00, which is tick 0. The day of the year starts at 1, so 1900-03-01 is day 60 (31 + 28 + 1)
// and 2024-02-29 is also day 60 (31 + 29).
struct CalendarCase {
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;
    DayOfWeek weekday;
    int dayOfYear;
};

// Tick counts from an independent calendar; the .NET epoch values among them are well known.
const CalendarCase kCalendar[] = {
    {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
    {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, DayOfWeek::Thursday, 60},
    {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday, 1},
    {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, DayOfWeek::Saturday, 1},
    {2024, 2, 29, 23, 59, 59, 999, 638'448'479'999'990'000, DayOfWeek::Thursday, 60},
    {2026, 12, 23, 7, 30, 12, 345, 639'336'078'123'450'000, DayOfWeek::Wednesday, 357},
    {2100, 2, 28, 12, 0, 0, 0, 662'430'960'000'000'000, DayOfWeek::Sunday, 59},
    {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, DayOfWeek::Friday, 365},
};

TEST(DateTime, CalendarFieldsMatchTicksBothWays) {
    for (const CalendarCase& c : kCalendar) {
        // Adds the row's tick count to a failure message, since the checks below don't say which
        // date they were on.
        SCOPED_TRACE(c.ticks);
        const DateTime built = DateTime::fromDate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(built.ticks(), c.ticks);

        // Built from the table's ticks and not from the value above, so a mistake shared by
        // fromDate and the getters can't cancel itself out.
        const DateTime read(c.ticks, DateTimeKind::Utc);
        EXPECT_EQ(read.year(), c.year);
        EXPECT_EQ(read.month(), c.month);
        EXPECT_EQ(read.day(), c.day);
        EXPECT_EQ(read.hour(), c.hour);
        EXPECT_EQ(read.minute(), c.minute);
        EXPECT_EQ(read.second(), c.second);
        EXPECT_EQ(read.millisecond(), c.millisecond);
        EXPECT_EQ(read.dayOfWeek(), c.weekday);
        EXPECT_EQ(read.dayOfYear(), c.dayOfYear);
    }
}

// Covers each branch of the Gregorian rule: 2024 divides by 4, 1900 divides by 100 but not by 400,
// 2000 divides by 400, and 2026 does not divide by 4.
TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::isLeapYear(2024));
    EXPECT_TRUE(DateTime::isLeapYear(2000));
    EXPECT_FALSE(DateTime::isLeapYear(1900));
    EXPECT_FALSE(DateTime::isLeapYear(2026));
    EXPECT_EQ(DateTime::daysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::daysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::daysInMonth(2026, 4), 30);
    EXPECT_EQ(DateTime::daysInMonth(2026, 12), 31);
}

// The position in the array is the enum's number, which ties Sunday to 0 and Saturday to 6;
// reordering the enum breaks this test.
TEST(DateTime, WeekdayNamesRoundTripAndRejectOtherSpellings) {
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 7; ++i) {
        const auto day = static_cast<DayOfWeek>(i);
        EXPECT_EQ(dayOfWeekName(day), names[i]);
        const auto parsed = parseDayOfWeek(names[i]);
        // Stops the test on a failed parse, because the next line reads the value.
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(parsed.value(), day);
    }
    // Parsing is an exact match: a different case, a short form, an empty string and a trailing
    // blank are each refused.
    for (const char* bad : {"monday", "MONDAY", "Mon", "", "Monday "}) EXPECT_FALSE(parseDayOfWeek(bad).ok()) << bad;
}

// The expected midnight is built without naming a kind and still compares equal, so only the
// separate kind check shows that date() kept Local.
TEST(DateTime, DateIsMidnightOfTheSameDayAndKind) {
    const DateTime local = DateTime::fromDate(2026, 12, 23, 23, 59, 59, 999, DateTimeKind::Local);
    const DateTime midnight = local.date();
    EXPECT_EQ(midnight, DateTime::fromDate(2026, 12, 23));
    EXPECT_EQ(midnight.kind(), DateTimeKind::Local);
    EXPECT_EQ(local.timeOfDay(), TimeSpan::fromParts(0, 23, 59, 59, 999));
}

// Halves round away from zero: 1.5 ms becomes 2 and -1.5 ms becomes -2. 0.0004 s is 0.4 ms and
// vanishes, while 0.0005 s is 0.5 ms and becomes 1. A third of a day has no exact double, yet
// rounding brings it to exactly 8 hours.
TEST(DateTime, AddRoundsToWholeMillisecondsAndKeepsTheKind) {
    const DateTime start = DateTime::fromDate(2026, 12, 23, 7, 30, 0, 0, DateTimeKind::Utc);
    struct Case {
        DateTime result;
        TimeSpan expected;
    };
    const Case cases[] = {
        {start.addMilliseconds(1.5), TimeSpan::fromParts(0, 0, 0, 0, 2)},
        {start.addMilliseconds(-1.5), TimeSpan::fromParts(0, 0, 0, 0, -2)},
        {start.addSeconds(0.0004), TimeSpan::zero()},
        {start.addSeconds(0.0005), TimeSpan::fromParts(0, 0, 0, 0, 1)},
        {start.addMinutes(-90), TimeSpan::fromParts(0, -1, -30, 0)},
        {start.addHours(1.5), TimeSpan::fromParts(0, 1, 30, 0)},
        {start.addDays(-7), TimeSpan::fromParts(-7, 0, 0, 0)},
        {start.addDays(1.0 / 3.0), TimeSpan::fromParts(0, 8, 0, 0)},
    };
    for (const Case& c : cases) {
        // Compares the distance from the start, so one table serves every unit; the tick count is
        // printed because a rounding slip may be less than a millisecond.
        EXPECT_EQ(c.result - start, c.expected) << (c.result - start).ticks();
        EXPECT_EQ(c.result.kind(), DateTimeKind::Utc);
    }
    // Crossing a month and a leap day.
    EXPECT_EQ(DateTime::fromDate(2024, 2, 28, 12).addDays(1).day(), 29);
    // The carry runs through hour, day, month and year at once.
    EXPECT_EQ(DateTime::fromDate(2026, 12, 31, 23).addHours(1), DateTime::fromDate(2027, 1, 1));
}

// withKind relabels the value without moving its ticks, and subtraction and comparison don't bring
// the two sides to a common zone first. Callers that mix UTC and local times get the plain tick
// difference.
TEST(DateTime, DifferencesAndComparisonsIgnoreTheKind) {
    const DateTime utc(639'336'078'123'450'000, DateTimeKind::Utc);
    const DateTime local = utc.withKind(DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_EQ(utc - local, TimeSpan::zero());
    EXPECT_LT(local, utc.addMilliseconds(1));
    EXPECT_GT(utc.addMilliseconds(1), local);
    EXPECT_EQ((utc + TimeSpan::fromParts(0, 1, 0, 0)) - local, TimeSpan::fromParts(0, 1, 0, 0));
    EXPECT_EQ(local - (utc + TimeSpan::fromParts(0, 1, 0, 0)), TimeSpan::fromParts(0, -1, 0, 0));
}

// Arithmetic past either end stops at that end and reports nothing. The 1e300 case goes far beyond
// 64-bit ticks, where an unchecked conversion from double would be undefined.
TEST(DateTime, ResultsClampToTheRepresentableYears) {
    EXPECT_EQ(DateTime::maxValue().addDays(1), DateTime::maxValue());
    EXPECT_EQ(DateTime::minValue().addMilliseconds(-1), DateTime::minValue());
    EXPECT_EQ(DateTime::minValue() - TimeSpan::fromTicks(1), DateTime::minValue());
    EXPECT_EQ(DateTime::fromDate(2026, 1, 1).addDays(1e300), DateTime::maxValue());
}

TEST(DateTime, UnixMillisecondsAreUtcAndRoundTrip) {
    const DateTime epoch = DateTime::fromUnixMilliseconds(0);
    EXPECT_EQ(epoch.ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(epoch.kind(), DateTimeKind::Utc);

    // Worked through: 639'336'078'123'450'000 - 621'355'968'000'000'000 ticks, divided by 10'000
    // ticks per millisecond, is 1'798'011'012'345.
    const DateTime server = DateTime::fromUnixMilliseconds(1'798'011'012'345);
    EXPECT_EQ(server, DateTime::fromDate(2026, 12, 23, 7, 30, 12, 345));
    EXPECT_EQ(server.toUnixMilliseconds(), 1'798'011'012'345);
    EXPECT_EQ(DateTime::fromUnixMilliseconds(-1).toUnixMilliseconds(), -1);
    // Sub-millisecond ticks round down, before the epoch too.
    EXPECT_EQ(DateTime(DateTime::kUnixEpochTicks - 1).toUnixMilliseconds(), -1);
}

// Tests both edges to the millisecond: tooLate - 1 is 9999-12-31 23:59:59.999 and tooEarly + 1 is
// tick 0. The 64-bit extremes matter because multiplying them by 10'000 overflows, so the range
// has to be settled before scaling. Where the try form reports failure, fromUnixMilliseconds
// clamps.
TEST(DateTime, UnixMillisecondsOutsideTheYearsFailOrClamp) {
    const std::int64_t tooLate = 253'402'300'800'000;  // 10000-01-01
    const std::int64_t tooEarly = -62'135'596'800'001; // just before 0001-01-01
    EXPECT_TRUE(DateTime::tryFromUnixMilliseconds(tooLate - 1).ok());
    EXPECT_FALSE(DateTime::tryFromUnixMilliseconds(tooLate).ok());
    EXPECT_TRUE(DateTime::tryFromUnixMilliseconds(tooEarly + 1).ok());
    EXPECT_FALSE(DateTime::tryFromUnixMilliseconds(tooEarly).ok());
    EXPECT_FALSE(DateTime::tryFromUnixMilliseconds(INT64_MAX).ok());
    EXPECT_FALSE(DateTime::tryFromUnixMilliseconds(INT64_MIN).ok());
    EXPECT_EQ(DateTime::fromUnixMilliseconds(INT64_MAX), DateTime::maxValue());
    EXPECT_EQ(DateTime::fromUnixMilliseconds(INT64_MIN), DateTime::minValue());
}

// Gives the same offset whichever way it is asked and ignores the time passed in, so expected
// strings don't depend on the machine's zone or on daylight saving.
struct FixedZone final : UtcOffsetSource {
    TimeSpan offset;
    explicit FixedZone(TimeSpan o) : offset(o) {}
    TimeSpan utcOffsetAtUtc(DateTime) const override { return offset; }
    TimeSpan utcOffsetAtLocal(DateTime) const override { return offset; }
};

// Milliseconds are padded to three digits, 45 giving .045. Without an offset a local time gets no
// suffix, just like an unspecified one.
TEST(DateTime, Iso8601WritesTheKind) {
    const DateTime at = DateTime::fromDate(2026, 12, 23, 7, 30, 12, 45);
    EXPECT_EQ(at.withKind(DateTimeKind::Utc).toIso8601(), "2026-12-23T07:30:12.045Z");
    EXPECT_EQ(at.toIso8601(), "2026-12-23T07:30:12.045");
    EXPECT_EQ(at.withKind(DateTimeKind::Local).toIso8601(), "2026-12-23T07:30:12.045");

    const DateTime local = at.withKind(DateTimeKind::Local);
    // The offset is only appended; the clock digits stay as they are. A negative offset has
    // negative hours and minutes, -5 h and -30 min, but the text shows one sign. A zero offset on
    // a local time gives +00:00 and not Z, which is kept for UTC.
    EXPECT_EQ(local.toIso8601(TimeSpan::fromParts(0, 1, 0, 0)), "2026-12-23T07:30:12.045+01:00");
    EXPECT_EQ(local.toIso8601(TimeSpan::fromParts(0, -5, -30, 0)), "2026-12-23T07:30:12.045-05:30");
    EXPECT_EQ(local.toIso8601(FixedZone(TimeSpan::zero())), "2026-12-23T07:30:12.045+00:00");
    // The offset is only for local times.
    EXPECT_EQ(at.withKind(DateTimeKind::Utc).toIso8601(FixedZone(TimeSpan::fromParts(0, 2, 0, 0))),
              "2026-12-23T07:30:12.045Z");
    // The year is padded to four digits.
    EXPECT_EQ(DateTime::minValue().toIso8601(), "0001-01-01T00:00:00.000");
}

} // namespace
} // namespace glim
