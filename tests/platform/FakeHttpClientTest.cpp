// The in-process HTTP client keeps the real one's promises: replies arrive only at a poll, never
// at the first poll after the request, and a cancelled request never calls back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FakeHttpClient.h"

namespace glim {
namespace {

TEST(FakeHttpClient, AnswersArriveAtALaterPollThanTheRequest) {
    FakeHttpClient http;
    std::vector<std::string> replies;
    http.get("http://time/", [&](HttpReply reply) { replies.push_back(reply.ok() ? reply.value() : reply.error()); });
    // Hands a reply to the waiting request and tells whether there was one. The callback does not
    // run yet, and the request still counts as in flight until a poll delivers it.
    ASSERT_TRUE(http.answer(std::string("body")));
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(http.inFlight(), 1u);

    // The frame that started it does not see the answer.
    http.poll();
    EXPECT_TRUE(replies.empty());
    http.poll();
    EXPECT_EQ(replies, std::vector<std::string>{"body"});
    EXPECT_EQ(http.inFlight(), 0u);
    // Nothing is waiting any more, so the answer is refused.
    EXPECT_FALSE(http.answer(std::string("nobody asked")));
}

TEST(FakeHttpClient, AResponderAnswersEveryRequestInOrder) {
    FakeHttpClient http;
    http.setResponder([](const std::string& url) -> HttpReply {
        // A failure reaches the callback as an error reply through the same path as a body, and
        // keeps its place in the order.
        if (url == "http://down/") return fail("Could not connect");
        return "reply of " + url;
    });
    std::vector<std::string> replies;
    const auto keep = [&](HttpReply reply) { replies.push_back(reply.ok() ? reply.value() : "error " + reply.error()); };
    http.get("http://a/", keep);
    http.get("http://down/", keep);
    http.poll();
    http.poll();
    EXPECT_EQ(replies, (std::vector<std::string>{"reply of http://a/", "error Could not connect"}));
    EXPECT_EQ(http.requested(), (std::vector<std::string>{"http://a/", "http://down/"}));
}

TEST(FakeHttpClient, CallbacksMayStartAndCancelRequests) {
    FakeHttpClient http;
    http.setResponder([](const std::string& url) -> HttpReply { return url; });
    std::vector<std::string> replies;
    // Declared ahead of the first callback, which captures it by reference. The callback runs only
    // in a later poll, when the real id has been assigned below.
    HttpRequestId second = 0;
    http.get("first", [&](HttpReply reply) {
        replies.push_back(reply.value());
        // The second request already has its reply and would be delivered in this same poll, so
        // cancelling has to work even while replies are being handed out.
        http.cancel(second);
        http.get("started by a callback", [&](HttpReply later) { replies.push_back(later.value()); });
    });
    second = http.get("second", [&](HttpReply reply) { replies.push_back(reply.value()); });
    http.poll();
    http.poll();
    EXPECT_EQ(replies, std::vector<std::string>{"first"});
    // Only the request started inside the callback is left; it too has to wait for a later poll.
    EXPECT_EQ(http.inFlight(), 1u);
    http.poll();
    http.poll();
    EXPECT_EQ(replies, (std::vector<std::string>{"first", "started by a callback"}));
    EXPECT_EQ(http.inFlight(), 0u);
}

} // namespace
} // namespace glim
