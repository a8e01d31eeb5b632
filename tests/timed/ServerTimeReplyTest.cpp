// The time server's reply to the clock's next value: usable counts become UTC date-times, and
// every reply that is not one ends as "unusable" without touching the date arithmetic's limits.
#include <gtest/gtest.h>

#include <string>

#include "timed/ServerTimeReply.h"

namespace glim {
namespace {

std::string replyWith(const std::string& serverTime) { return R"({"serverTime":")" + serverTime + R"("})"; }

struct UsableCase {
    std::string serverTime;
    DateTime expected;
};

TEST(ServerTimeReply, UsableCountsBecomeUtcTimes) {
    const DateTime june10 = DateTime::fromDate(2024, 6, 10, 6, 13, 20, 0, DateTimeKind::Utc);
    const UsableCase cases[] = {
        {"1718000000000", june10},
        // Blanks around the count and one sign are allowed.
        {" 1718000000000 ", june10},
        // JSON escapes of tab, carriage return, line feed, vertical tab and form feed.
        {R"(\t\r\n+1718000000000\u000b\f)", june10},
        {"0001718000000000", june10},
        {"0", DateTime::fromDate(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)},
        {"-0", DateTime::fromDate(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)},
        {"-1000", DateTime::fromDate(1969, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc)},
        // The first and last millisecond of the date range.
        {"-62135596800000", DateTime::fromDate(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)},
        {"253402300799999", DateTime::fromDate(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("serverTime \"" + c.serverTime + "\"");
        const auto time = ServerTimeReply::parse(replyWith(c.serverTime));
        ASSERT_TRUE(time.ok()) << time.error();
        EXPECT_EQ(time.value().ticks(), c.expected.ticks());
        EXPECT_EQ(time.value().kind(), DateTimeKind::Utc);
    }
}

TEST(ServerTimeReply, OtherMembersAreIgnored) {
    const auto time = ServerTimeReply::parse(R"({"zone":"UTC","serverTime":"1000","extra":[1,{"a":null}]})");
    ASSERT_TRUE(time.ok()) << time.error();
    EXPECT_EQ(time.value().toUnixMilliseconds(), 1000);
}

TEST(ServerTimeReply, CountsThatAreNotUsableAreRefused) {
    const std::string cases[] = {
        "", "   ", "+", "-", "abc", "12a", "1 2", "1.5", "1e3", "0x10", "+-1", "--1", "- 1", "1,000",
        // A no-break space is not one of the blanks.
        "\xC2\xA0" "1000",
        // Past the date range by one millisecond either way.
        "253402300800000", "-62135596800001",
        // The 64-bit extremes and just beyond them.
        "9223372036854775807", "-9223372036854775807", "-9223372036854775808", "9223372036854775808",
        "-9223372036854775809", "18446744073709551616", "99999999999999999999999999999",
    };
    for (const auto& serverTime : cases) {
        SCOPED_TRACE("serverTime \"" + serverTime + "\"");
        const auto time = ServerTimeReply::parse(replyWith(serverTime));
        EXPECT_FALSE(time.ok()) << time.value().toIso8601();
    }
}

TEST(ServerTimeReply, BodiesWithoutAServerTimeStringAreRefused) {
    const std::string cases[] = {
        "",
        "garbage",
        "<html><body><h1>500 Internal Server Error</h1></body></html>",
        "{}",
        "[]",
        R"(["serverTime","1000"])",
        R"("1718000000000")",
        "1718000000000",
        R"({"servertime":"1000"})",
        R"({"serverTime":1718000000000})",
        R"({"serverTime":null})",
        R"({"serverTime":["1000"]})",
        R"({"serverTime":"1000")",
        R"({"serverTime":"1000"} trailing)",
        std::string(100000, '['),
    };
    for (const auto& body : cases) {
        SCOPED_TRACE("body \"" + body.substr(0, 60) + "\"");
        EXPECT_FALSE(ServerTimeReply::parse(body).ok());
    }
}

TEST(ServerTimeReply, RefusalsSayWhy) {
    EXPECT_EQ(ServerTimeReply::parse("<html>").error(), "the reply is not JSON");
    EXPECT_EQ(ServerTimeReply::parse("{}").error(), "the reply has no serverTime");
    EXPECT_EQ(ServerTimeReply::parse(replyWith("12a")).error(), "serverTime is not a whole number");
    EXPECT_EQ(ServerTimeReply::parse(replyWith("9223372036854775808")).error(), "serverTime is beyond a 64-bit count");
    EXPECT_NE(ServerTimeReply::parse(replyWith("9223372036854775807")).error().find("outside the years 1 to 9999"),
              std::string::npos);
}

} // namespace
} // namespace glim
