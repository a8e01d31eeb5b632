/*
 * Checks the number and countdown texts against tables of exact strings. Integers are grouped by
 * thousands or shortened with a unit letter, floats are written with seven significant digits, and
 * time spans become a clock with an optional day count. The two short forms treat spare digits
 * differently, one cutting and the other rounding, so they cannot replace each other.
 */
#include "common/Format.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace glim {
namespace {

// Row type shared by the tables for grouped and shortened integers.
struct IntCase {
    std::int64_t value;
    const char* text;
};

TEST(Format, Grouped) {
    // The minus sign must not count as a digit, or -999 would gain a comma. Inner groups keep
    // their zeros, as in 1,000,007. The lowest 64-bit value has no positive counterpart, so plain
    // negation before formatting would overflow.
    const IntCase cases[] = {
        {0, "0"},          {7, "7"},           {999, "999"},           {1000, "1,000"},
        {50000, "50,000"}, {-1234, "-1,234"},  {1234567, "1,234,567"}, {-999, "-999"},
        {-10, "-10"},      {100, "100"},       {12345, "12,345"},      {1000007, "1,000,007"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const IntCase& c : cases) EXPECT_EQ(formatGrouped(c.value), c.text) << c.value;
}

TEST(Format, GroupedOrBlankLeavesZeroEmpty) {
    EXPECT_EQ(formatGroupedOrBlank(0), "");
    EXPECT_EQ(formatGroupedOrBlank(1234), "1,234");
    EXPECT_EQ(formatGroupedOrBlank(-5), "-5");
}

TEST(Format, CountdownShowsHoursMinutesSecondsAndTheDaysOfALongerWait) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Days appear only from 24 hours on: 1000 hours are 41 days (984 hours) and 16 hours.
    // Milliseconds are cut, so 23:59:59.999 does not round up to a full day.
    const Case cases[] = {
        {TimeSpan::fromParts(0, 7, 5, 9), "07:05:09"},
        {TimeSpan::fromParts(0, 10, 10, 10), "10:10:10"},
        {TimeSpan::fromParts(0, 23, 59, 59, 999), "23:59:59"},
        {TimeSpan::fromParts(2, 5, 3, 9), "2d 05:03:09"},
        {TimeSpan::fromParts(1, 0, 0, 0), "1d 00:00:00"},
        {TimeSpan::fromParts(0, 1000, 59, 28), "41d 16:59:28"},
        {TimeSpan::zero(), "00:00:00"},
        // Run out: shown as done, never with minus signs inside.
        {TimeSpan::fromParts(0, 0, -5, -9), "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatCountdown(c.span), c.text) << c.span.ticks();
}

TEST(Format, GeneralWritesSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Fixed notation holds up to seven integer digits and down to 0.0001; beyond either, an
    // exponent of at least two digits is used. 12345678 rounds to 1.234568E+07, 1999.9995 rounds
    // to 2000.000 and loses its trailing zeros, and negative zero drops its sign.
    const Case cases[] = {
        {1.0f / 8.0f * 100.0f, "12.5"},     {1.0f / 3.0f * 100.0f, "33.33334"}, {33.333336f, "33.33334"},
        {2.0f / 3.0f * 100.0f, "66.66667"}, {0.0f, "0"},                        {-0.0f, "0"},
        {100.0f, "100"},                    {0.1f, "0.1"},                      {-2.5f, "-2.5"},
        {1234567.0f, "1234567"},            {9999999.0f, "9999999"},            {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},                    {0.0001f, "0.0001"},                {0.00001f, "1E-05"},
        {1.5e-5f, "1.5E-05"},               {3.4028235e38f, "3.402823E+38"},    {1999.9995f, "2000"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGeneral(c.value), c.text) << c.text;
    EXPECT_EQ(formatGeneral(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatGeneral(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// Keeps three significant digits and cuts the rest, so 1999 is 1.99K and 999999 stays 999K without
// reaching the next unit. Trailing zeros go, 7500 giving 7.5K. Negative numbers are written
// plainly, with neither unit nor commas.
TEST(Format, ShortKMBTruncatesToTheShownDigits) {
    const IntCase cases[] = {
        {1999, "1.99K"},        {7500, "7.5K"},        {12345, "12.3K"},           {123456, "123K"},
        {1234567, "1.23M"},     {2000000, "2M"},       {1500000000, "1.5B"},       {999, "999"},
        {0, "0"},               {-5000, "-5000"},      {1000, "1K"},               {1015, "1.01K"},
        {9999, "9.99K"},        {10000, "10K"},        {99999, "99.9K"},           {100000, "100K"},
        {999999, "999K"},       {9999999, "9.99M"},    {99999999, "99.9M"},        {999999999, "999M"},
        {2147483647, "2.14B"},
    };
    for (const IntCase& c : cases) EXPECT_EQ(formatShortKMB(c.value), c.text) << c.value;
}

// The unit is chosen before rounding, so 999999 becomes 1000k and not 1M. There is no unit above
// M, hence 2147.5M. Small leading parts keep two decimals (1.23M) and three-digit ones keep one
// (123.5k). Negative numbers fall back to the grouped form.
TEST(Format, ShortKMRoundsTheShownDigits) {
    const IntCase cases[] = {
        {999, "999"},       {1000, "1k"},         {1200, "1.2k"},        {3000, "3k"},
        {99999, "100k"},    {123456, "123.5k"},   {250000, "250k"},      {999999, "1000k"},
        {1000000, "1M"},    {1234567, "1.23M"},   {99999999, "100M"},    {100000000, "100M"},
        {600, "600"},       {0, "0"},             {-1500, "-1,500"},     {2147483647, "2147.5M"},
        // Rounded on the value's decimal digits, not its binary one: 1.005 and 1.235 sit just
        // below the half in binary.
        {1005, "1.01k"},    {1235, "1.24k"},
    };
    for (const IntCase& c : cases) EXPECT_EQ(formatShortKM(c.value), c.text) << c.value;
}

} // namespace
} // namespace glim
