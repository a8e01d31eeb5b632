/*
 * Checks how a TimeSpan splits into signed parts, converts to fractional totals, and is built from
 * fractional units. The from-unit functions round to whole milliseconds and stop at the 64-bit
 * tick limits, while fromTicks keeps finer values.
 */
#include "common/TimeSpan.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace glim {
namespace {

TEST(TimeSpan, ComponentsCarryTheSignAndExcludeLargerUnits) {
    const TimeSpan span = TimeSpan::fromParts(1, 2, 3, 4, 5);
    EXPECT_EQ(span.days(), 1);
    EXPECT_EQ(span.hours(), 2);
    EXPECT_EQ(span.minutes(), 3);
    EXPECT_EQ(span.seconds(), 4);
    EXPECT_EQ(span.milliseconds(), 5);

    // Negation flips each part, so the parts still add up to the span; duration() drops the sign.
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.days(), -1);
    EXPECT_EQ(negative.hours(), -2);
    EXPECT_EQ(negative.minutes(), -3);
    EXPECT_EQ(negative.seconds(), -4);
    EXPECT_EQ(negative.milliseconds(), -5);
    EXPECT_EQ(negative.duration(), span);
}

// 36 hours total 1.5 days, where days() would give just the whole part, 1.
TEST(TimeSpan, TotalsAreFractional) {
    const TimeSpan span = TimeSpan::fromParts(0, 36, 0, 0);
    EXPECT_DOUBLE_EQ(span.totalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.totalHours(), 36.0);
    EXPECT_DOUBLE_EQ(span.totalMinutes(), 2160.0);
    EXPECT_DOUBLE_EQ(span.totalSeconds(), 129600.0);
    EXPECT_DOUBLE_EQ(TimeSpan::fromTicks(-15'000).totalMilliseconds(), -1.5);
}

TEST(TimeSpan, FromUnitsRoundsToWholeMillisecondsHalfAwayFromZero) {
    struct Case {
        TimeSpan span;
        std::int64_t expectedMilliseconds;
    };
    const Case cases[] = {
        {TimeSpan::fromSeconds(1.0004), 1000},     {TimeSpan::fromSeconds(1.0005), 1001},
        {TimeSpan::fromMilliseconds(0.5), 1},      {TimeSpan::fromMilliseconds(-0.5), -1},
        {TimeSpan::fromMilliseconds(-1.4), -1},    {TimeSpan::fromMinutes(1.5), 90'000},
        {TimeSpan::fromHours(-0.25), -900'000},    {TimeSpan::fromDays(1), 86'400'000},
        {TimeSpan::fromSeconds(0.0001), 0},
    };
    // Compared in ticks, so a leftover below a millisecond shows: 0.0001 s is 1'000 ticks but must
    // become 0.
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ticks(), c.expectedMilliseconds * TimeSpan::kTicksPerMillisecond)
            << c.expectedMilliseconds;
    }
}

// Converting such a double to an integer unchecked is undefined, so the limit has to be applied
// first.
TEST(TimeSpan, FromUnitsSaturatesBeyondTheTickRange) {
    EXPECT_EQ(TimeSpan::fromDays(1e300).ticks(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TimeSpan::fromDays(-1e300).ticks(), std::numeric_limits<std::int64_t>::min());
}

} // namespace
} // namespace glim
