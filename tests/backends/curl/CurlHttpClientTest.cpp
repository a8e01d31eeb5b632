// The libcurl client against loopback servers that answer, misbehave or stall: every request
// ends in its outcome within the client's timeout, poll() never waits on the network, and no
// callback runs inside get() or at the first poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "TlsLoopbackServer.h"
#include "backends/curl/CurlHttpClient.h"
#include "timed/ServerTimeReply.h"

namespace glim {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Handed to the client by testOptions() and reused as the base of the elapsed-time bound, so
// changing it moves both together: 800 ms plus 3 s of slack lets a served case take up to 3.8 s.
constexpr auto kTotalTimeout = 800ms;
// Far beyond any outcome; only stops a broken client from hanging the test.
constexpr auto kGiveUp = 20s;
// A poll that waited on the network would take about the whole timeout.
constexpr auto kSlowestAllowedPoll = 250ms;

// Exactly 30 characters long, and the dripping server's Content-Length header states that number
// by hand. A longer or shorter body here needs the header changed with it.
const std::string kGoodReply = R"({"serverTime":"1718000000000"})";

// The common starting point, which tests copy and then adjust for a CA file or other limits. The
// environment's proxy is switched off because a proxy set on the build machine could take the
// loopback requests away from the test servers.
CurlHttpOptions testOptions() {
    CurlHttpOptions options;
    options.connectTimeout = 500ms;
    options.totalTimeout = kTotalTimeout;
    options.useEnvironmentProxy = false;
    return options;
}

// What one run of fetch() observed. The reply stays empty when the loop gave up, which is why
// tests assert has_value() before looking inside it.
struct Fetched {
    std::optional<HttpReply> reply;
    int frames = 0;
    Clock::duration slowestPoll{};
    Clock::duration elapsed{};
};

// Runs a frame loop of about 200 Hz until the request has called back.
Fetched fetch(HttpClient& http, const std::string& url) {
    Fetched fetched;
    bool insideGet = true;
    http.get(url, [&](HttpReply reply) {
        EXPECT_FALSE(insideGet) << "a callback ran inside get()";
        // The frame count is raised before each poll, so the first poll runs with frames at 1 and
        // a callback is acceptable from 2 onwards.
        EXPECT_GT(fetched.frames, 1) << "a callback ran at the first poll";
        fetched.reply = std::move(reply);
    });
    // Cleared only once get() has returned, so a callback made synchronously from within it would
    // still see true and fail the expectation.
    insideGet = false;
    const auto start = Clock::now();
    while (!fetched.reply && Clock::now() - start < kGiveUp) {
        ++fetched.frames;
        const auto before = Clock::now();
        http.poll();
        // Keeps the single worst poll, not an average, so one blocking call among many quick ones
        // still shows. The sleep comes after the measurement and is not counted.
        fetched.slowestPoll = std::max(fetched.slowestPoll, Clock::now() - before);
        std::this_thread::sleep_for(5ms);
    }
    // The clock was started after get() returned, so this covers the polling loop alone.
    fetched.elapsed = Clock::now() - start;
    return fetched;
}

// Unusable means that HTTP succeeded but the body held no acceptable time; a NetworkError never
// gets as far as having its body parsed.
enum class Outcome { Time, Unusable, NetworkError };

// The check of ok() has to come first, since a failed reply carries an error and no value to
// parse.
Outcome outcomeOf(const HttpReply& reply) {
    if (!reply.ok()) return Outcome::NetworkError;
    return ServerTimeReply::parse(reply.value()).ok() ? Outcome::Time : Outcome::Unusable;
}

// One row of the table below. The trailing stalls flag defaults to false, so only the two servers
// that hold the request open spell it out.
struct ServedCase {
    const char* name;
    LoopbackServer::Script script;
    Outcome outcome;
    // Part of the error text, for network errors.
    std::string error;
    // The server holds the request until the timeout ends it.
    bool stalls = false;
};

TEST(CurlHttpClient, EveryServerEndsInItsOutcomeWithinTheTimeout) {
    // The garbage row passes its length of 13 explicitly, because building the string from a plain
    // C string would stop at the embedded NUL. The huge bodies must be refused with the same
    // message whether or not their length was announced. The dripping server would need over a
    // minute for its 69 bytes at one a second, so the 800 ms timeout ends it even though data
    // keeps arriving.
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
         Outcome::NetworkError, "HTTP status 500"},
        // The status decides, not the body.
        {"a usable time with status 404", LoopbackServer::reply(404, kGoodReply), Outcome::NetworkError,
         "HTTP status 404"},
        {"10 MB with its length", LoopbackServer::huge(10'000'000, true), Outcome::NetworkError, "larger than 65536"},
        {"10 MB without a length", LoopbackServer::huge(10'000'000, false), Outcome::NetworkError,
         "larger than 65536"},
        {"never answers", LoopbackServer::silent(), Outcome::NetworkError, "timed out", true},
        {"drips a byte a second",
         LoopbackServer::drip("HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\n" + kGoodReply, 1s),
         Outcome::NetworkError, "timed out", true},
    };
    // Each case gets its own server and client, so the connection and in-flight counts at the end
    // belong to that case alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.script);
        CurlHttpClient http(testOptions());
        const Fetched fetched = fetch(http, server.url());

        ASSERT_TRUE(fetched.reply.has_value()) << "no outcome at all";
        EXPECT_EQ(outcomeOf(*fetched.reply), c.outcome) << (fetched.reply->ok() ? "" : fetched.reply->error());
        if (!c.error.empty()) {
            ASSERT_FALSE(fetched.reply->ok());
            EXPECT_NE(fetched.reply->error().find(c.error), std::string::npos) << fetched.reply->error();
        }
        EXPECT_LT(fetched.elapsed, kTotalTimeout + 3s);
        EXPECT_LT(fetched.slowestPoll, kSlowestAllowedPoll);
        // The loop went on drawing frames while the server held the request.
        if (c.stalls) {
            // With a 5 ms sleep per frame, 800 ms gives at most about 160 frames; asking for more
            // than 20 leaves room for a busy machine but still fails a loop that was blocked.
            EXPECT_GT(fetched.frames, 20);
        }
        // A request that has called back must no longer be counted as in flight.
        EXPECT_EQ(http.inFlight(), 0u);
        // Exactly one connection also shows that failures and timeouts are not silently retried.
        EXPECT_EQ(server.connections(), 1u);
    }
}

TEST(CurlHttpClient, TheRequestIsAPlainGetOfTheUrl) {
    LoopbackServer server(LoopbackServer::reply(200, kGoodReply));
    CurlHttpClient http(testOptions());
    const Fetched fetched = fetch(http, server.url("/"));
    ASSERT_TRUE(fetched.reply.has_value() && fetched.reply->ok());
    EXPECT_EQ(fetched.reply->value(), kGoodReply);
    const auto head = server.requests().at(0);
    // Searching backwards from position 0 can match only at the start, so this tests the request
    // line as a prefix.
    EXPECT_EQ(head.rfind("GET / HTTP/1.1\r\n", 0), 0u) << head;
    // Compressed replies are not asked for, so a small reply cannot unpack into a huge one.
    EXPECT_EQ(head.find("Accept-Encoding"), std::string::npos) << head;
}

TEST(CurlHttpClient, OnlyHttpAndHttpsUrlsAreFetched) {
    LoopbackServer server(LoopbackServer::reply(200, kGoodReply));
    const std::string port = std::to_string(server.port());
    // Most of these point at the port of a live HTTP server. libcurl guesses a scheme when none is
    // given, so the bare host and port would be answered if the client passed it on unchecked. The
    // last one is malformed: its IPv6 bracket is never closed.
    const std::string urls[] = {
        "file:///etc/hostname", "ftp://127.0.0.1:" + port + "/", "gopher://127.0.0.1:" + port + "/",
        "dict://127.0.0.1:" + port + "/", "127.0.0.1:" + port + "/", "", "http://[::1",
    };
    CurlHttpClient http(testOptions());
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        const Fetched fetched = fetch(http, url);
        ASSERT_TRUE(fetched.reply.has_value());
        EXPECT_FALSE(fetched.reply->ok());
    }
    EXPECT_EQ(fetch(http, "ftp://127.0.0.1:" + port + "/").reply->error(), "only http and https URLs are fetched, not ftp");
    // Refusal has to happen before any connection is opened, not after a failed exchange.
    EXPECT_EQ(server.connections(), 0u);
}

TEST(CurlHttpClient, RedirectsAreFollowedOnlyOnTheirOwnScheme) {
    LoopbackServer target(LoopbackServer::reply(200, kGoodReply));
    CurlHttpClient http(testOptions());

    LoopbackServer sameScheme(LoopbackServer::redirect(target.url("/")));
    const Fetched followed = fetch(http, sameScheme.url());
    ASSERT_TRUE(followed.reply.has_value() && followed.reply->ok()) << followed.reply->error();
    EXPECT_EQ(followed.reply->value(), kGoodReply);
    EXPECT_EQ(target.connections(), 1u);

    // Two of these lead to the target's own port, so following either would raise its connection
    // count above the 1 left by the successful redirect.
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
    // The first request plus five followed redirects, one connection each; after that the client
    // gives up with an error instead of looping until the timeout.
    EXPECT_EQ(endless.connections(), 6u);
}

TEST(CurlHttpClient, TlsPeersAndHostNamesAreVerified) {
    testing::TlsLoopbackServer server(kGoodReply);
    const std::string port = std::to_string(server.port());
    CurlHttpOptions trusting = testOptions();
    // Using the server's own certificate as the CA file makes it trusted for this client only.
    trusting.caFile = server.certificateFile();

    CurlHttpClient trusted(trusting);
    const Fetched ok = fetch(trusted, "https://localhost:" + port + "/");
    ASSERT_TRUE(ok.reply.has_value());
    ASSERT_TRUE(ok.reply->ok()) << ok.reply->error();
    EXPECT_EQ(ok.reply->value(), kGoodReply);

    // A self-signed certificate the system does not know.
    CurlHttpClient untrusting(testOptions());
    // Same server and URL as the successful fetch, so the missing CA file is the only difference
    // that can cause the refusal.
    const Fetched unknown = fetch(untrusting, "https://localhost:" + port + "/");
    ASSERT_TRUE(unknown.reply.has_value());
    ASSERT_FALSE(unknown.reply->ok());
    EXPECT_NE(unknown.reply->error().find("certificate"), std::string::npos) << unknown.reply->error();

    // A trusted certificate for another name.
    const Fetched otherName = fetch(trusted, "https://127.0.0.1:" + port + "/");
    ASSERT_TRUE(otherName.reply.has_value());
    ASSERT_FALSE(otherName.reply->ok());
    EXPECT_NE(otherName.reply->error().find("127.0.0.1"), std::string::npos) << otherName.reply->error();
}

TEST(CurlHttpClient, UnreadableTrustedCertificatesFailHttpsOnly) {
    testing::TlsLoopbackServer secure(kGoodReply);
    LoopbackServer plain(LoopbackServer::reply(200, kGoodReply));
    CurlHttpOptions options = testOptions();
    options.caFile = ::testing::TempDir() + "no-such-bundle.pem";
    CurlHttpClient http(options);

    const Fetched refused = fetch(http, "https://localhost:" + std::to_string(secure.port()) + "/");
    ASSERT_TRUE(refused.reply.has_value());
    ASSERT_FALSE(refused.reply->ok());
    // The error names the configured path, so a wrong setting can be told apart from a bad server
    // certificate.
    EXPECT_EQ(refused.reply->error(), "the trusted certificates could not be read from " + options.caFile);

    // The same client is used again: the unreadable bundle must neither block plain HTTP nor leave
    // the client broken after the failed request.
    const Fetched answered = fetch(http, plain.url());
    ASSERT_TRUE(answered.reply.has_value());
    EXPECT_TRUE(answered.reply->ok()) << answered.reply->error();
}

TEST(CurlHttpClient, AClosedPortIsANetworkError) {
    CurlHttpClient http(testOptions());
    const Fetched fetched = fetch(http, "http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort()) + "/");
    ASSERT_TRUE(fetched.reply.has_value());
    EXPECT_FALSE(fetched.reply->ok());
    // The missing first letter lets the check match both "Connect" and "connect".
    EXPECT_NE(fetched.reply->error().find("onnect"), std::string::npos) << fetched.reply->error();
}

TEST(CurlHttpClient, AServerThatNeverAcceptsEndsAtTheConnectTimeout) {
    testing::FullBacklogPort unreachable;
    CurlHttpOptions options = testOptions();
    // The two limits are set far apart so that the elapsed time tells which one fired: near 300 ms
    // for connecting, near 10 s for the whole request.
    options.connectTimeout = 300ms;
    options.totalTimeout = 10s;
    CurlHttpClient http(options);
    const Fetched fetched = fetch(http, "http://127.0.0.1:" + std::to_string(unreachable.port()) + "/");
    ASSERT_TRUE(fetched.reply.has_value());
    ASSERT_FALSE(fetched.reply->ok());
    EXPECT_NE(fetched.reply->error().find("Timeout"), std::string::npos) << fetched.reply->error();
    // Long before the total timeout.
    EXPECT_LT(fetched.elapsed, 5s);
    EXPECT_LT(fetched.slowestPoll, kSlowestAllowedPoll);
}

TEST(CurlHttpClient, ASlowRequestDoesNotHoldBackAnother) {
    LoopbackServer silent(LoopbackServer::silent());
    LoopbackServer answering(LoopbackServer::reply(200, kGoodReply));
    CurlHttpClient http(testOptions());
    std::optional<HttpReply> stalled;
    http.get(silent.url(), [&](HttpReply reply) { stalled = std::move(reply); });

    // Polling inside fetch() drives both requests, since they share one client; the stalled one
    // was started first and must not delay this answer.
    const Fetched answered = fetch(http, answering.url());
    ASSERT_TRUE(answered.reply.has_value() && answered.reply->ok());
    EXPECT_FALSE(stalled.has_value());
    EXPECT_EQ(http.inFlight(), 1u);

    const auto start = Clock::now();
    // fetch() would start a new request, so the remaining one is polled by hand until its own
    // timeout ends it.
    while (!stalled && Clock::now() - start < kGiveUp) {
        http.poll();
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(stalled.has_value());
    EXPECT_FALSE(stalled->ok());
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(CurlHttpClient, CancelledAndDroppedRequestsNeverCallBack) {
    LoopbackServer answering(LoopbackServer::reply(200, kGoodReply));
    LoopbackServer silent(LoopbackServer::silent());
    // Declared outside the block so that it outlives the client and can still be checked after the
    // client's destruction.
    int callbacks = 0;
    {
        CurlHttpClient http(testOptions());
        const HttpRequestId cancelled = http.get(answering.url(), [&](HttpReply) { ++callbacks; });
        http.cancel(cancelled);
        // Cancelling an id that is already gone must do nothing.
        http.cancel(cancelled);
        EXPECT_EQ(http.inFlight(), 0u);

        // A callback may cancel another request.
        HttpRequestId stalled = 0;
        // The id is captured by reference because the second request does not exist yet. This
        // works because callbacks run only from poll(), by which time the id has been assigned.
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
        // Only the answered request counted: one was cancelled before polling, the other from
        // within this callback.
        EXPECT_EQ(callbacks, 1);

        // The client goes away with this one in flight.
        http.get(silent.url(), [&](HttpReply) { ++callbacks; });
        // One poll gives the request a chance to start, so the client is destroyed with work under
        // way.
        http.poll();
    }
    EXPECT_EQ(callbacks, 1);
}

} // namespace
} // namespace glim
