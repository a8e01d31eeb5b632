/*
 * Checks the conversion between UTC and local time, first with a clock whose time and offset are
 * set by hand, then with the system clock under different TZ values. Both parts also store a local
 * time as a packed date, change the zone and read it back, which must give the same instant in the
 * new zone's wall time. The system clock tests change the environment of the whole process, so
 * their fixture restores it after each one.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/PackedDate.h"
#include "platform/FakeDeviceClock.h"
#include "platform/SystemDeviceClock.h"

namespace glim {
namespace {

constexpr TimeSpan hours(int h) { return TimeSpan::fromParts(0, h, 0, 0); }

TEST(FakeDeviceClock, StandsStillUntilMovedAndConvertsWithItsOffset) {
    FakeDeviceClock clock(DateTime::fromDate(2026, 12, 23, 7, 30, 0, 0, DateTimeKind::Utc), hours(2));
    // The expected value has no kind given, and so has the local one below, yet both comparisons
    // hold. Equality does not look at the kind, which is why the kind is checked separately.
    EXPECT_EQ(clock.nowUtc(), DateTime::fromDate(2026, 12, 23, 7, 30));
    EXPECT_EQ(clock.nowUtc().kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.nowLocal(), DateTime::fromDate(2026, 12, 23, 9, 30));
    EXPECT_EQ(clock.nowLocal().kind(), DateTimeKind::Local);

    clock.advance(TimeSpan::fromParts(0, 0, 90, 0));
    // 90 minutes after 07:30.
    EXPECT_EQ(clock.nowUtc(), DateTime::fromDate(2026, 12, 23, 9, 0));

    // A local time given to the clock is the wall-clock time of its current zone.
    clock.setNow(DateTime::fromDate(2026, 12, 24, 1, 0, 0, 0, DateTimeKind::Local));
    // 01:00 local at two hours ahead is 23:00 UTC on the day before.
    EXPECT_EQ(clock.nowUtc(), DateTime::fromDate(2026, 12, 23, 23, 0));
    EXPECT_EQ(clock.nowUtc().kind(), DateTimeKind::Utc);

    clock.setUtcOffset(hours(-5));
    // A new offset leaves the instant alone: 23:00 UTC is now shown as 18:00.
    EXPECT_EQ(clock.nowLocal(), DateTime::fromDate(2026, 12, 23, 18, 0));
    EXPECT_EQ(FakeDeviceClock().nowUtc(), DateTime::fromDate(2026, 1, 1));
}

TEST(DeviceClock, ConversionsRespectTheKindTheyAreGiven) {
    const FakeDeviceClock clock(DateTime::fromDate(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), hours(3));
    const DateTime wall = DateTime::fromDate(2026, 6, 1, 12, 0);
    // One conversion with the result and kind it must have. A value already of the wanted kind
    // passes through unchanged; the others shift by the three-hour offset.
    struct Case {
        DateTime converted;
        DateTime expected;
        DateTimeKind kind;
    };
    const Case cases[] = {
        {clock.toLocal(wall.withKind(DateTimeKind::Utc)), wall.addHours(3), DateTimeKind::Local},
        {clock.toLocal(wall), wall.addHours(3), DateTimeKind::Local}, // unspecified read as UTC
        {clock.toLocal(wall.withKind(DateTimeKind::Local)), wall, DateTimeKind::Local},
        {clock.toUtc(wall.withKind(DateTimeKind::Local)), wall.addHours(-3), DateTimeKind::Utc},
        {clock.toUtc(wall), wall.addHours(-3), DateTimeKind::Utc}, // unspecified read as local
        {clock.toUtc(wall.withKind(DateTimeKind::Utc)), wall, DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.converted, c.expected) << c.converted.toIso8601();
        EXPECT_EQ(c.converted.kind(), c.kind);
    }
}

TEST(DeviceClock, StoredLocalTimeFollowsTheDeviceIntoANewZone) {
    FakeDeviceClock clock(DateTime::fromDate(2026, 12, 23, 7, 30, 0, 0, DateTimeKind::Utc), hours(2));
    const DateTime written = clock.nowLocal();
    const std::string stored = formatPackedDate(written, clock);

    clock.setUtcOffset(hours(-5));
    const auto read = parsePackedDate(stored, clock);
    ASSERT_TRUE(read.ok()) << read.error();
    // Written as 09:30 at +2, which is 07:30 UTC, and so 02:30 at -5.
    EXPECT_EQ(read.value(), DateTime::fromDate(2026, 12, 23, 2, 30));
    EXPECT_EQ(read.value().kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.toUtc(read.value()), clock.nowUtc());
    EXPECT_EQ(read.value(), clock.nowLocal());
}

// Sets TZ for one test and puts back what was there.
class SystemDeviceClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because a later setenv may invalidate the pointer from getenv. An
        // empty optional means TZ was not set, which is different from set but empty.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read the restored TZ again, so that later tests in this process do
        // not run in this test's zone.
        tzset();
    }
    // Changes only the variable and does not call tzset(), so the expectations hold only if the
    // clock picks up a new TZ by itself.
    static void useZone(const char* tz) { setenv("TZ", tz, 1); }

    SystemDeviceClock clock;

private:
    std::optional<std::string> saved_;
};

TEST_F(SystemDeviceClockTest, NowIsTheSystemTimeInUtc) {
    const std::time_t before = std::time(nullptr);
    const DateTime now = clock.nowUtc();
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(now.kind(), DateTimeKind::Utc);
    // Dividing by 1000 drops the milliseconds, so the value compares with the whole seconds read
    // just before and just after.
    EXPECT_GE(now.toUnixMilliseconds() / 1000, static_cast<std::int64_t>(before));
    EXPECT_LE(now.toUnixMilliseconds() / 1000, static_cast<std::int64_t>(after));
}

TEST_F(SystemDeviceClockTest, OffsetFollowsTzIncludingDaylightSaving) {
    // POSIX zone strings, so no time-zone database is needed; their sign is west-positive.
    const DateTime winter = DateTime::fromDate(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime summer = DateTime::fromDate(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc);

    useZone("UTC0");
    EXPECT_EQ(clock.utcOffsetAtUtc(winter), TimeSpan::zero());
    // The minus sign means east of Greenwich, hence plus two hours.
    useZone("XYZ-2");
    EXPECT_EQ(clock.utcOffsetAtUtc(winter), hours(2));
    useZone("IST-5:30");
    EXPECT_EQ(clock.utcOffsetAtUtc(summer), TimeSpan::fromParts(0, 5, 30, 0));

    // Daylight saving runs from the second Sunday in March to the first Sunday in November, so
    // January is at -5 and July at -4.
    useZone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(clock.utcOffsetAtUtc(winter), hours(-5));
    EXPECT_EQ(clock.utcOffsetAtUtc(summer), hours(-4));
    EXPECT_EQ(clock.utcOffsetAtLocal(summer.withKind(DateTimeKind::Local)), hours(-4));
    // 12:00 UTC at -4, the summer offset.
    EXPECT_EQ(clock.toLocal(summer), DateTime::fromDate(2026, 7, 15, 8, 0));
    EXPECT_EQ(clock.toUtc(clock.toLocal(winter)), winter);
    // 2026-03-08 01:30 EST is 06:30 UTC; 03:30 EDT the same morning is 07:30 UTC.
    EXPECT_EQ(clock.toUtc(DateTime::fromDate(2026, 3, 8, 1, 30, 0, 0, DateTimeKind::Local)),
              DateTime::fromDate(2026, 3, 8, 6, 30));
    EXPECT_EQ(clock.toUtc(DateTime::fromDate(2026, 3, 8, 3, 30, 0, 0, DateTimeKind::Local)),
              DateTime::fromDate(2026, 3, 8, 7, 30));
}

TEST_F(SystemDeviceClockTest, PackedLocalDateSurvivesAChangeOfTz) {
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime instant = DateTime::fromDate(2026, 12, 23, 7, 30, 0, 0, DateTimeKind::Utc);
    // In December this zone is at +1, so the stored wall time is 08:30. Read back at -5, the same
    // instant is 02:30.
    const std::string stored = formatPackedDate(clock.toLocal(instant), clock);
    useZone("EST5EDT,M3.2.0,M11.1.0");
    const auto read = parsePackedDate(stored, clock);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), DateTime::fromDate(2026, 12, 23, 2, 30));
}

} // namespace
} // namespace glim
