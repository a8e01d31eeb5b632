// The reply's text: the clock value and the Date header, where a wrong format would pass any
// test that only looks at the status.
#include <gtest/gtest.h>

#include <chrono>

#include "tools/timeserver/TimeReply.h"

namespace glim::timeserver {
namespace {

std::chrono::system_clock::time_point atMs(std::int64_t ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

TEST(TimeReply, BodyCarriesMillisecondsAsText) {
    EXPECT_EQ(timeBody(atMs(1718000000000)), R"({"serverTime":"1718000000000"})");
    EXPECT_EQ(timeBody(atMs(0)), R"({"serverTime":"0"})");
}

TEST(TimeReply, DateIsAnEnglishImfFixdateInGmt) {
    EXPECT_EQ(httpDate(atMs(784111777000)), "Sun, 06 Nov 1994 08:49:37 GMT");
    // The same second again comes from the cache; the next second does not.
    EXPECT_EQ(httpDate(atMs(784111777999)), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(httpDate(atMs(1718000000000)), "Mon, 10 Jun 2024 06:13:20 GMT");
}

TEST(TimeReply, HeadKeepsContentLengthAndDropsTheBody) {
    std::string get;
    std::string head;
    writeReply(get, Reply::Time, false, Connection::Default, atMs(1718000000000));
    writeReply(head, Reply::Time, true, Connection::Default, atMs(1718000000000));
    ASSERT_TRUE(get.ends_with(R"({"serverTime":"1718000000000"})"));
    EXPECT_EQ(head, get.substr(0, get.size() - 30));
    EXPECT_NE(head.find("Content-Length: 30\r\n"), std::string::npos);
    EXPECT_TRUE(head.ends_with("\r\n\r\n"));
}

} // namespace
} // namespace glim::timeserver
