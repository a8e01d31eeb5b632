// A game with no network sees every request fail, at the time a real client would say so:
// never inside get() nor at the first poll, and never for a cancelled request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/OfflineHttpClient.h"

namespace glim {
namespace {

TEST(OfflineHttpClient, EveryRequestFailsAtTheSecondPollThatSeesIt) {
    OfflineHttpClient http;
    std::vector<std::string> failures;
    const auto keep = [&](HttpReply reply) { failures.push_back(reply.ok() ? "ok " + reply.value() : reply.error()); };
    http.get("http://time/", keep);
    const HttpRequestId dropped = http.get("http://dropped/", keep);
    EXPECT_EQ(http.inFlight(), 2u);

    http.poll();
    EXPECT_TRUE(failures.empty());
    http.cancel(dropped);
    http.poll();
    EXPECT_EQ(failures, std::vector<std::string>{"no network"});
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(OfflineHttpClient, ARequestStartedByACallbackWaitsForItsOwnPolls) {
    OfflineHttpClient http;
    std::vector<std::string> failures;
    HttpRequestId second = 0;
    http.get("first", [&](HttpReply reply) {
        failures.push_back("first " + reply.error());
        http.cancel(second);
        http.get("again", [&](HttpReply later) { failures.push_back("again " + later.error()); });
    });
    second = http.get("second", [&](HttpReply) { failures.push_back("second"); });
    http.poll();
    http.poll();
    EXPECT_EQ(failures, std::vector<std::string>{"first no network"});
    EXPECT_EQ(http.inFlight(), 1u);
    http.poll();
    EXPECT_EQ(failures.size(), 1u);
    http.poll();
    EXPECT_EQ(failures, (std::vector<std::string>{"first no network", "again no network"}));
}

} // namespace
} // namespace glim
