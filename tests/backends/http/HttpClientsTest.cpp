// Both HTTP clients, the plain one and libcurl's, against loopback servers that answer, misbehave
// or stall: every request ends in its outcome, a stall in the client's timeout, poll() never waits
// on the network, and no callback runs inside get() or at the first poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "support/FetchLoop.h"
#include "support/LoopbackServer.h"
#include "backends/curl/CurlHttpClient.h"
#include "backends/http/PlainHttpClient.h"
#include "timed/ServerTimeReply.h"

namespace glim {
namespace {

using namespace std::chrono_literals;
using testing::Fetched;
using testing::fetch;
using testing::kGiveUp;
using testing::kGoodReply;
using testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

struct Limits {
    std::chrono::milliseconds connect = testing::kConnectTimeout;
    std::chrono::milliseconds total = testing::kTotalTimeout;
};

// Both reach the loopback servers whatever proxy the environment names.
struct ClientKind {
    const char* name;
    std::function<std::unique_ptr<HttpClient>(Limits)> make;
};

const ClientKind kClients[] = {
    {"plain", [](Limits limits) -> std::unique_ptr<HttpClient> {
         return std::make_unique<PlainHttpClient>(testing::testOptions<PlainHttpOptions>(limits.connect, limits.total));
     }},
    {"curl", [](Limits limits) -> std::unique_ptr<HttpClient> {
         return std::make_unique<CurlHttpClient>(testing::testOptions<CurlHttpOptions>(limits.connect, limits.total));
     }},
};

// Names the client in a failure's message instead of the bytes of the struct.
void PrintTo(const ClientKind& kind, std::ostream* out) { *out << kind.name; }

class HttpClients : public ::testing::TestWithParam<ClientKind> {
protected:
    [[nodiscard]] std::unique_ptr<HttpClient> makeClient(Limits limits = {}) const { return GetParam().make(limits); }
};

enum class Outcome { Time, Unusable, NetworkError };

Outcome outcomeOf(const HttpReply& reply) {
    if (!reply.ok()) return Outcome::NetworkError;
    return ServerTimeReply::parse(reply.value()).ok() ? Outcome::Time : Outcome::Unusable;
}

struct ServedCase {
    const char* name;
    LoopbackServer::Script script;
    Outcome outcome;
    // Part of the error text, for network errors.
    std::string error;
};

TEST_P(HttpClients, EveryServerEndsInItsOutcome) {
    const std::string kDrippedReply = "HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\n" + kGoodReply;
    const ServedCase cases[] = {
        {"a usable time", LoopbackServer::reply(200, kGoodReply), Outcome::Time, ""},
        {"a number with blanks", LoopbackServer::reply(200, R"({"serverTime":"  1718000000000 "})"), Outcome::Time, ""},
        {"a negative number", LoopbackServer::reply(200, R"({"serverTime":"-86400000"})"), Outcome::Time, ""},
        {"letters", LoopbackServer::reply(200, R"({"serverTime":"soon"})"), Outcome::Unusable, ""},
        {"JSON without serverTime", LoopbackServer::reply(200, R"({"time":"1718000000000"})"), Outcome::Unusable, ""},
        {"garbage", LoopbackServer::reply(200, std::string("\x01\xff\xfe garbage\0", 13), "application/octet-stream"),
         Outcome::Unusable, ""},
        {"a number beyond the date range", LoopbackServer::reply(200, R"({"serverTime":"9223372036854775807"})"),
         Outcome::Unusable, ""},
        {"an HTML error page with status 500",
         LoopbackServer::reply(500, "<html><body>Internal Server Error</body></html>", "text/html"),
         Outcome::Unusable, ""},
        // The body decides, not the status: an error status is an answer, not a network failure.
        {"a usable time with status 404", LoopbackServer::reply(404, kGoodReply), Outcome::Time, ""},
        {"10 MB with its length", LoopbackServer::huge(10'000'000, true), Outcome::NetworkError, "larger than 65536"},
        {"10 MB without a length", LoopbackServer::huge(10'000'000, false), Outcome::NetworkError,
         "larger than 65536"},
        // The servers that hold the request: the client's timeout ends it.
        {"never answers", LoopbackServer::silent(), Outcome::NetworkError, "timed out"},
        {"drips a byte a second", LoopbackServer::drip(kDrippedReply, 1s), Outcome::NetworkError, "timed out"},
        // Bytes keep coming, yet the whole reply would take seconds.
        {"trickles a byte every 50 ms", LoopbackServer::drip(kDrippedReply, 50ms), Outcome::NetworkError, "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.script);
        const auto client = makeClient();
        HttpClient& http = *client;
        const Fetched fetched = fetch(http, server.url());

        ASSERT_TRUE(fetched.reply.has_value()) << "no outcome at all";
        EXPECT_EQ(outcomeOf(*fetched.reply), c.outcome) << (fetched.reply->ok() ? "" : fetched.reply->error());
        if (!c.error.empty()) {
            ASSERT_FALSE(fetched.reply->ok());
            EXPECT_NE(fetched.reply->error().find(c.error), std::string::npos) << fetched.reply->error();
        }
        EXPECT_EQ(http.inFlight(), 0u);
        EXPECT_EQ(server.connections(), 1u);
    }
}

// The server answers only when the test lets it: a poll that waited on the network would not
// return before the client's own timeout ended the request.
TEST_P(HttpClients, PollsReturnWhileTheServerHoldsTheRequest) {
    std::atomic<bool> holding{false};
    std::atomic<bool> released{false};
    LoopbackServer server([&](LoopbackServer::Connection& connection) {
        holding = true;
        while (!released) {
            if (!connection.pause(1ms)) return;
        }
        LoopbackServer::reply(200, kGoodReply)(connection);
    });
    const auto client = makeClient();
    HttpClient& http = *client;
    std::optional<HttpReply> reply;
    http.get(server.url(), [&](HttpReply r) { reply = std::move(r); });
    const auto start = Clock::now();
    while (!holding && !reply && Clock::now() - start < kGiveUp) {
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(holding) << (reply ? reply->error() : "the request never reached the server");

    // A frame loop's worth of polls, more than the timeout could fit if each waited a frame.
    for (int frame = 0; frame < 1000; ++frame) http.poll();
    EXPECT_FALSE(reply.has_value()) << reply->error();
    released = true;
    while (!reply && Clock::now() - start < kGiveUp) {
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(reply.has_value());
    ASSERT_TRUE(reply->ok()) << reply->error();
    EXPECT_EQ(reply->value(), kGoodReply);
}

TEST_P(HttpClients, TheRequestIsAPlainGetOfTheUrl) {
    LoopbackServer server(LoopbackServer::reply(200, kGoodReply));
    const auto client = makeClient();
    HttpClient& http = *client;
    const Fetched fetched = fetch(http, server.url("/"));
    ASSERT_TRUE(fetched.reply.has_value() && fetched.reply->ok());
    EXPECT_EQ(fetched.reply->value(), kGoodReply);
    const auto head = server.requests().at(0);
    EXPECT_EQ(head.rfind("GET / HTTP/1.1\r\n", 0), 0u) << head;
    // Compressed replies are not asked for, so a small reply cannot unpack into a huge one.
    EXPECT_EQ(head.find("Accept-Encoding"), std::string::npos) << head;
}

TEST_P(HttpClients, OnlyHttpAndHttpsUrlsAreFetched) {
    LoopbackServer server(LoopbackServer::reply(200, kGoodReply));
    const std::string port = std::to_string(server.port());
    const std::string urls[] = {
        "file:///etc/hostname", "ftp://127.0.0.1:" + port + "/", "gopher://127.0.0.1:" + port + "/",
        "dict://127.0.0.1:" + port + "/", "127.0.0.1:" + port + "/", "", "http://[::1",
    };
    const auto client = makeClient();
    HttpClient& http = *client;
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        const Fetched fetched = fetch(http, url);
        ASSERT_TRUE(fetched.reply.has_value());
        EXPECT_FALSE(fetched.reply->ok());
    }
    EXPECT_EQ(fetch(http, "ftp://127.0.0.1:" + port + "/").reply->error(), "only http and https URLs are fetched, not ftp");
    EXPECT_EQ(server.connections(), 0u);
}

TEST_P(HttpClients, RedirectsAreFollowedOnlyOnTheirOwnScheme) {
    LoopbackServer target(LoopbackServer::reply(200, kGoodReply));
    const auto client = makeClient();
    HttpClient& http = *client;

    LoopbackServer sameScheme(LoopbackServer::redirect(target.url("/")));
    const Fetched followed = fetch(http, sameScheme.url());
    ASSERT_TRUE(followed.reply.has_value() && followed.reply->ok()) << followed.reply->error();
    EXPECT_EQ(followed.reply->value(), kGoodReply);
    EXPECT_EQ(target.connections(), 1u);

    const std::string others[] = {"https://127.0.0.1:" + std::to_string(target.port()) + "/", "file:///etc/hostname",
                                  "ftp://127.0.0.1:" + std::to_string(target.port()) + "/"};
    for (const auto& location : others) {
        SCOPED_TRACE(location);
        LoopbackServer elsewhere(LoopbackServer::redirect(location));
        const Fetched refused = fetch(http, elsewhere.url());
        ASSERT_TRUE(refused.reply.has_value());
        ASSERT_FALSE(refused.reply->ok());
        EXPECT_EQ(refused.reply->error(), "a redirect to another scheme was not followed");
    }
    EXPECT_EQ(target.connections(), 1u);

    LoopbackServer endless(LoopbackServer::redirect("/again"));
    const Fetched looped = fetch(http, endless.url());
    ASSERT_TRUE(looped.reply.has_value());
    EXPECT_FALSE(looped.reply->ok());
    EXPECT_EQ(endless.connections(), 6u);
}

TEST_P(HttpClients, AReplyThatIsNotHttpIsCalledSo) {
    const std::string kNotHttp = "the server's reply is not HTTP";
    std::string garbage;
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 37 + 11) & 0xff);
    const struct {
        const char* name;
        std::string bytes;
        std::string said;
    } cases[] = {
        {"5 KB of garbage", garbage, kNotHttp},
        {"a body without a status line", kGoodReply, kNotHttp},
        {"an unknown HTTP version", "HTTP/4.2 200 OK\r\nContent-Length: 30\r\n\r\n" + kGoodReply, kNotHttp},
        {"a status line without a status", "HTTP/1.1 OK\r\nContent-Length: 30\r\n\r\n" + kGoodReply, kNotHttp},
        {"a negative length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n" + kGoodReply,
         "the server's reply is not valid HTTP: "},
    };
    const auto client = makeClient();
    HttpClient& http = *client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(LoopbackServer::raw(c.bytes));
        const Fetched fetched = fetch(http, server.url());
        ASSERT_TRUE(fetched.reply.has_value());
        ASSERT_FALSE(fetched.reply->ok());
        EXPECT_EQ(fetched.reply->error().rfind(c.said, 0), 0u) << fetched.reply->error();
    }

    // Reached through a redirect on the URL's own scheme, it is still the reply that is wrong.
    LoopbackServer target(LoopbackServer::raw(kGoodReply));
    LoopbackServer redirecting(LoopbackServer::redirect(target.url("/")));
    const Fetched redirected = fetch(http, redirecting.url());
    ASSERT_TRUE(redirected.reply.has_value());
    ASSERT_FALSE(redirected.reply->ok());
    EXPECT_EQ(redirected.reply->error().rfind(kNotHttp, 0), 0u) << redirected.reply->error();
}

TEST_P(HttpClients, HeadersTooLargeAreCalledSo) {
    const std::string tail = "Content-Length: 30\r\n\r\n" + kGoodReply;
    std::string manyLines;
    for (int i = 0; i < 100; ++i) manyLines += "X-Filler-" + std::to_string(i) + ": " + std::string(1000, 'h') + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"one 10 MB header line", "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(10'000'000, 'h') + "\r\n" + tail},
        {"100 KB of header lines", "HTTP/1.1 200 OK\r\n" + manyLines + tail},
    };
    const auto client = makeClient();
    HttpClient& http = *client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(LoopbackServer::raw(c.bytes));
        const Fetched fetched = fetch(http, server.url());
        ASSERT_TRUE(fetched.reply.has_value());
        ASSERT_FALSE(fetched.reply->ok());
        EXPECT_EQ(fetched.reply->error().rfind("the reply's headers are larger than", 0), 0u) << fetched.reply->error();
    }

    // Headers of an ordinary size still pass.
    LoopbackServer ordinary(LoopbackServer::raw("HTTP/1.1 200 OK\r\n" + manyLines.substr(0, 20'000) + tail));
    const Fetched fetched = fetch(http, ordinary.url());
    ASSERT_TRUE(fetched.reply.has_value());
    ASSERT_TRUE(fetched.reply->ok()) << fetched.reply->error();
    EXPECT_EQ(fetched.reply->value(), kGoodReply);
}

TEST_P(HttpClients, AClosedPortIsANetworkError) {
    const auto client = makeClient();
    HttpClient& http = *client;
    const Fetched fetched = fetch(http, "http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort()) + "/");
    ASSERT_TRUE(fetched.reply.has_value());
    EXPECT_FALSE(fetched.reply->ok());
    EXPECT_NE(fetched.reply->error().find("onnect"), std::string::npos) << fetched.reply->error();
}

TEST_P(HttpClients, AServerThatNeverAcceptsEndsAtTheConnectTimeout) {
    testing::FullBacklogPort unreachable;
    // The total limit is out of the test's reach: only the connect limit can end the request.
    const auto client = makeClient({300ms, std::chrono::duration_cast<std::chrono::milliseconds>(10 * kGiveUp)});
    HttpClient& http = *client;
    const Fetched fetched = fetch(http, "http://127.0.0.1:" + std::to_string(unreachable.port()) + "/");
    ASSERT_TRUE(fetched.reply.has_value());
    ASSERT_FALSE(fetched.reply->ok());
    // libcurl words it "Timeout was reached", "Connection timeout after 300 ms" or "timed out",
    // depending on where in the connect the limit struck.
    std::string said = fetched.reply->error();
    std::transform(said.begin(), said.end(), said.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_TRUE(said.find("timeout") != std::string::npos || said.find("timed out") != std::string::npos)
        << fetched.reply->error();
}

TEST_P(HttpClients, ASlowRequestDoesNotHoldBackAnother) {
    LoopbackServer silent(LoopbackServer::silent());
    LoopbackServer answering(LoopbackServer::reply(200, kGoodReply));
    const auto client = makeClient();
    HttpClient& http = *client;
    std::optional<HttpReply> stalled;
    http.get(silent.url(), [&](HttpReply reply) { stalled = std::move(reply); });

    const Fetched answered = fetch(http, answering.url());
    ASSERT_TRUE(answered.reply.has_value() && answered.reply->ok());
    EXPECT_FALSE(stalled.has_value());
    EXPECT_EQ(http.inFlight(), 1u);

    const auto start = Clock::now();
    while (!stalled && Clock::now() - start < kGiveUp) {
        http.poll();
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(stalled.has_value());
    EXPECT_FALSE(stalled->ok());
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST_P(HttpClients, CancelledAndDroppedRequestsNeverCallBack) {
    LoopbackServer answering(LoopbackServer::reply(200, kGoodReply));
    LoopbackServer silent(LoopbackServer::silent());
    int callbacks = 0;
    {
        const auto client = makeClient();
    HttpClient& http = *client;
        const HttpRequestId cancelled = http.get(answering.url(), [&](HttpReply) { ++callbacks; });
        http.cancel(cancelled);
        http.cancel(cancelled);
        EXPECT_EQ(http.inFlight(), 0u);

        // A callback may cancel another request.
        HttpRequestId stalled = 0;
        http.get(answering.url(), [&](HttpReply) {
            ++callbacks;
            http.cancel(stalled);
        });
        stalled = http.get(silent.url(), [&](HttpReply) { ++callbacks; });
        const auto start = Clock::now();
        while (http.inFlight() > 0 && Clock::now() - start < kGiveUp) {
            http.poll();
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(callbacks, 1);

        // The client goes away with this one in flight.
        http.get(silent.url(), [&](HttpReply) { ++callbacks; });
        http.poll();
    }
    EXPECT_EQ(callbacks, 1);
}

INSTANTIATE_TEST_SUITE_P(BothClients, HttpClients, ::testing::ValuesIn(kClients),
                         [](const ::testing::TestParamInfo<ClientKind>& param) { return std::string(param.param.name); });

} // namespace
} // namespace glim
