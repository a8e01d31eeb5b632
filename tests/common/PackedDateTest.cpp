/*
 * Checks the packing of a DateTime and its kind into one signed 64-bit number, stored as decimal
 * text. The low 62 bits hold ticks and the top two hold the kind; a local time is stored as its
 * UTC instant, so both packing and reading ask the zone for an offset. The tests pass the same
 * zone to both steps, or move its offset between them to show what changes. The try and parse
 * forms report a failure, while fromBinary clamps.
 */
#include "common/PackedDate.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace glim {
namespace {

// A zone with one offset that a test can move, as a phone moved between zones.
struct MovableZone final : UtcOffsetSource {
    // Written directly by tests between packing and reading; both lookups return whatever it holds
    // at that moment.
    TimeSpan offset;
    explicit MovableZone(TimeSpan o) : offset(o) {}
    TimeSpan utcOffsetAtUtc(DateTime) const override { return offset; }
    TimeSpan utcOffsetAtLocal(DateTime) const override { return offset; }
};

constexpr TimeSpan hours(int h) { return TimeSpan::fromParts(0, h, 0, 0); }

constexpr std::int64_t kTicks = 639'336'078'120'000'000; // 2026-12-23 07:30:12

TEST(PackedDate, KnownEncodings) {
    const MovableZone plusTwo(hours(2));
    struct Case {
        DateTime time;
        std::string text;
    };
    // UTC sets bit 62: 4611686018427387904 + 639336078120000000 = 5251022096547387904. Local sets
    // bit 63, which makes the number negative: -9223372036854775808 + 639336078120000000 =
    // -8584035958734775808. Unspecified sets neither, so the text is the plain tick count.
    const Case cases[] = {
        {DateTime(kTicks, DateTimeKind::Unspecified), "639336078120000000"},
        {DateTime(kTicks, DateTimeKind::Utc), "5251022096547387904"},
        // 09:30:12 at +02:00 is the instant 07:30:12 UTC, stored with bit 63: negative.
        {DateTime(kTicks, DateTimeKind::Utc).addHours(2).withKind(DateTimeKind::Local), "-8584035958734775808"},
        {DateTime::minValue(), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatPackedDate(c.time, plusTwo), c.text);
        const auto back = parsePackedDate(c.text, plusTwo);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.value(), c.time) << c.text;
        // Checked apart from the value, since equality ignores the kind.
        EXPECT_EQ(back.value().kind(), c.time.kind()) << c.text;
    }
}

// The years stop at 2 and 9998 so that offsets of up to 14 hours cannot push a local time out of
// range; the ends have their own tests below. The +05:45 zone catches code that handles whole
// hours only.
TEST(PackedDate, EveryKindRoundTripsAcrossTheYears) {
    const MovableZone zones[] = {MovableZone(hours(-12)), MovableZone(TimeSpan::zero()),
                                 MovableZone(TimeSpan::fromParts(0, 5, 45, 0)), MovableZone(hours(14))};
    const DateTime times[] = {DateTime::fromDate(2, 3, 4), DateTime::fromDate(1970, 1, 1),
                              DateTime::fromDate(2026, 12, 23, 7, 30, 12, 999),
                              DateTime::fromDate(9998, 12, 31, 23, 59, 59)};
    for (const MovableZone& zone : zones) {
        for (const DateTime& time : times) {
            for (const DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
                const DateTime original = time.withKind(kind);
                const auto back = parsePackedDate(formatPackedDate(original, zone), zone);
                ASSERT_TRUE(back.ok()) << back.error();
                EXPECT_EQ(back.value(), original) << original.toIso8601();
                EXPECT_EQ(back.value().kind(), kind);
            }
        }
    }
}

TEST(PackedDate, LocalTimeShowsTheSameInstantAfterTheZoneChanges) {
    MovableZone zone(hours(2));
    const DateTime local = DateTime::fromDate(2026, 12, 23, 9, 30, 0, 0, DateTimeKind::Local);
    const std::string stored = formatPackedDate(local, zone);

    // Stored as 09:30 - 2 h = 07:30 UTC, then read at -05:00 as 02:30. The clock time changes, the
    // instant does not.
    zone.offset = hours(-5);
    const auto read = parsePackedDate(stored, zone);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), DateTime::fromDate(2026, 12, 23, 2, 30));
    EXPECT_EQ(read.value().kind(), DateTimeKind::Local);

    // UTC and unspecified values are raw ticks: the zone does not touch them.
    const DateTime utc = local.withKind(DateTimeKind::Utc);
    // withKind keeps the 09:30 digits, so these two values differ from the local one in kind only.
    // They are written at -05:00 and read at +09:00, and any use of the offset would shift them.
    const DateTime plain = local.withKind(DateTimeKind::Unspecified);
    const std::string storedUtc = formatPackedDate(utc, zone);
    const std::string storedPlain = formatPackedDate(plain, zone);
    zone.offset = hours(9);
    EXPECT_EQ(parsePackedDate(storedUtc, zone).value(), utc);
    EXPECT_EQ(parsePackedDate(storedPlain, zone).value(), plain);
}

TEST(PackedDate, LocalTimeBeforeYearOneInUtcIsFoldedBelowTheCeiling) {
    MovableZone zone(hours(2));
    // 01:00 on day one at +02:00 is an hour before the first UTC tick.
    const DateTime local = DateTime::fromDate(1, 1, 1, 1, 0, 0, 0, DateTimeKind::Local);
    // 01:00 minus 2 hours is -36'000'000'000 ticks. A negative count has no place in the 62-bit
    // field, so 2^62 is added to it, and the reader must take a field this close to 2^62 as a
    // negative time and not as a date far past 9999.
    const std::int64_t packed = toBinary(local, zone);
    const auto bits = static_cast<std::uint64_t>(packed);
    // The mask removes the two kind bits; the comparison is unsigned because bit 63 makes the
    // packed number negative.
    EXPECT_EQ(bits & 0x3FFF'FFFF'FFFF'FFFFull, (1ull << 62) - 36'000'000'000ull);
    EXPECT_NE(bits & (1ull << 63), 0u);
    EXPECT_EQ(fromBinary(packed, zone), local);

    // Read further west, the instant lands before year one; it wraps to that time on day one.
    zone.offset = hours(-5);
    // The instant is -1 h, and -5 h more gives -6 h; a day added makes 18:00. This end wraps and
    // succeeds, unlike the upper end in the next test.
    const auto west = tryFromBinary(packed, zone);
    ASSERT_TRUE(west.ok()) << west.error();
    EXPECT_EQ(west.value(), DateTime::fromDate(1, 1, 1, 18, 0));
}

// 23:00 at -05:00 is 04:00 UTC on the day after the last one. That instant still fits in 62 bits,
// so packing works and the same zone reads it back. At +02:00 it would be 06:00 in year 10000, so
// the try form fails and fromBinary gives the maximum.
TEST(PackedDate, LocalTimePastYear9999ReadInAnotherZoneFails) {
    MovableZone zone(hours(-5));
    const DateTime local = DateTime::fromDate(9999, 12, 31, 23, 0, 0, 0, DateTimeKind::Local);
    const std::int64_t packed = toBinary(local, zone);
    EXPECT_EQ(fromBinary(packed, zone), local);

    zone.offset = hours(2);
    EXPECT_FALSE(tryFromBinary(packed, zone).ok());
    EXPECT_EQ(fromBinary(packed, zone), DateTime::maxValue());
}

// Bit 63 decides first: with both bits set the ticks are taken as a UTC instant and the zone's
// hour is added. The bits are combined as unsigned because 3 << 62 does not fit a signed 64-bit
// number.
TEST(PackedDate, BothKindBitsReadAsLocal) {
    const MovableZone zone(hours(1));
    const std::int64_t packed = static_cast<std::int64_t>(static_cast<std::uint64_t>(kTicks) | (3ull << 62));
    const DateTime read = fromBinary(packed, zone);
    EXPECT_EQ(read.kind(), DateTimeKind::Local);
    EXPECT_EQ(read, DateTime(kTicks).addHours(1));
}

TEST(PackedDate, ParseRejectsAnythingButAnInRangeDecimal) {
    const MovableZone zone(TimeSpan::zero());
    // Two kinds of refusal: text that isn't a plain decimal 64-bit number, and numbers whose ticks
    // lie outside the calendar. The last row has bits 0 to 62 set, which reads as UTC with 2^62 -
    // 1 ticks.
    const char* bad[] = {
        "",                     // nothing
        "-",                    // a sign alone
        "abc",                  // junk
        "12a",                  // trailing junk
        " 12",                  // blanks
        "12 ",                  //
        "+12",                  // a plus sign
        "--12",                 //
        "1.5",                  //
        "0x10",                 //
        "9223372036854775808",  // one past the 64-bit range
        "-9223372036854775809", //
        "99999999999999999999", //
        "3155378976000000000",  // unspecified, one tick past 9999-12-31
        "9223372036854775807",  // UTC flag with ticks past 9999
    };
    for (const char* text : bad) {
        const auto result = parsePackedDate(text, zone);
        EXPECT_FALSE(result.ok()) << '"' << text << '"';
        // The message is read only after a failure, so a wrongly accepted text is reported by the
        // check above and the loop goes on.
        if (!result.ok()) {
            EXPECT_FALSE(result.error().empty());
        }
    }
    // The lowest 64-bit number is valid: only bit 63 is set, meaning local with zero ticks. The
    // last check accepts the final tick of 9999, one below the rejected row.
    const auto lowest = parsePackedDate("-9223372036854775808", zone);
    ASSERT_TRUE(lowest.ok()) << lowest.error();
    EXPECT_EQ(lowest.value(), DateTime::minValue());
    EXPECT_EQ(lowest.value().kind(), DateTimeKind::Local);
    EXPECT_TRUE(parsePackedDate("3155378975999999999", zone).ok());
}

} // namespace
} // namespace glim
