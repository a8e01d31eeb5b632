// The plain client's own edges: chunked replies, replies split into many small reads, servers
// that close early or send something else, names that need a lookup, and its words for each.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/FetchLoop.h"
#include "support/LoopbackServer.h"
#include "backends/http/PlainHttpClient.h"

namespace glim {
namespace {

using namespace std::chrono_literals;
using testing::Fetched;
using testing::fetch;
using testing::kGoodReply;
using testing::LoopbackServer;

PlainHttpOptions testOptions() { return testing::testOptions<PlainHttpOptions>(); }

// The good reply in chunks of at most `size` bytes.
std::string chunked(const std::string& body, std::size_t size) {
    std::string out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    char hex[16];
    for (std::size_t at = 0; at < body.size(); at += size) {
        const std::string piece = body.substr(at, size);
        std::snprintf(hex, sizeof hex, "%zx", piece.size());
        out += std::string(hex) + "\r\n" + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

struct EdgeCase {
    const char* name;
    LoopbackServer::Script script;
    // The body, or empty when the request must fail.
    std::string body;
    // The whole error text when it fails.
    std::string error;
};

TEST(PlainHttpClient, EveryReplyEndsInItsBodyOrItsReason) {
    const std::string withLength = "HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\n" + kGoodReply;
    const std::string sixtyFiveKb(65 * 1024, '7');
    const EdgeCase cases[] = {
        {"a chunked reply", LoopbackServer::raw(chunked(kGoodReply, 7)), kGoodReply, ""},
        {"an interim reply before the reply", LoopbackServer::raw("HTTP/1.1 100 Continue\r\n\r\n" + withLength), kGoodReply, ""},
        {"a reply ended by closing", LoopbackServer::raw("HTTP/1.0 200 OK\r\n\r\n" + kGoodReply), kGoodReply, ""},
        {"a reply a byte at a time", LoopbackServer::drip(withLength, 1ms), kGoodReply, ""},
        {"a chunked reply a byte at a time", LoopbackServer::drip(chunked(kGoodReply, 4), 1ms), kGoodReply, ""},
        {"a chunked reply over the cap", LoopbackServer::raw(chunked(sixtyFiveKb, 4096)), "",
         "the reply is larger than 65536 bytes"},
        {"closed before replying", LoopbackServer::raw(""), "", "the server closed the connection without replying"},
        {"closed inside the headers", LoopbackServer::raw("HTTP/1.1 200 OK\r\nContent-Le"), "",
         "the server closed the connection in the middle of the reply's headers"},
        {"closed inside a body with its length", LoopbackServer::raw(withLength.substr(0, withLength.size() - 5)), "",
         "the server closed the connection before the whole reply had come"},
        {"closed inside a chunked body", LoopbackServer::raw(chunked(kGoodReply, 7).substr(0, 80)), "",
         "the server closed the connection before the whole reply had come"},
        {"a broken chunk size", LoopbackServer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"), "",
         "the server's reply is not valid HTTP: bad chunk"},
        {"silence", LoopbackServer::silent(), "", "the request timed out after 800 ms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.script);
        PlainHttpClient http(testOptions());
        const Fetched fetched = fetch(http, server.url());
        ASSERT_TRUE(fetched.reply.has_value());
        if (c.error.empty()) {
            ASSERT_TRUE(fetched.reply->ok()) << fetched.reply->error();
            EXPECT_EQ(fetched.reply->value(), c.body);
        } else {
            ASSERT_FALSE(fetched.reply->ok());
            EXPECT_EQ(fetched.reply->error(), c.error);
        }
        EXPECT_EQ(http.inFlight(), 0u);
    }
}

// A server that speaks something else fails at its first bytes, not at the timeout.
TEST(PlainHttpClient, AnotherProtocolFailsAtOnce) {
    LoopbackServer server([](LoopbackServer::Connection& connection) {
        if (!connection.send("SSH-2.0-OpenSSH_9.2\r\n")) return;
        while (connection.pause(10ms)) {
        }
    });
    PlainHttpClient http(testOptions());
    const Fetched fetched = fetch(http, server.url());
    ASSERT_TRUE(fetched.reply.has_value());
    ASSERT_FALSE(fetched.reply->ok());
    EXPECT_EQ(fetched.reply->error(), "the server's reply is not HTTP: it does not begin with an HTTP status line");
    EXPECT_LT(fetched.elapsed, testing::kTotalTimeout / 2);
}

TEST(PlainHttpClient, TheRequestNamesItsHostAndAsksForOneReply) {
    LoopbackServer server(LoopbackServer::reply(200, kGoodReply));
    PlainHttpClient http(testOptions());
    const Fetched fetched = fetch(http, server.url("/time?zone=utc#ignored"));
    ASSERT_TRUE(fetched.reply.has_value() && fetched.reply->ok());
    const auto head = server.requests().at(0);
    EXPECT_EQ(head.rfind("GET /time?zone=utc HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nConnection: close\r\n"), std::string::npos) << head;
}

// "localhost" is looked up on the resolver's thread, and may give ::1 first, where nothing
// listens: the next address is tried.
TEST(PlainHttpClient, ANameIsLookedUpAndEachAddressTried) {
    LoopbackServer server(LoopbackServer::reply(200, kGoodReply));
    PlainHttpClient http(testOptions());
    const Fetched fetched = fetch(http, "http://localhost:" + std::to_string(server.port()) + "/");
    ASSERT_TRUE(fetched.reply.has_value());
    ASSERT_TRUE(fetched.reply->ok()) << fetched.reply->error();
    EXPECT_EQ(fetched.reply->value(), kGoodReply);
    EXPECT_LT(fetched.slowestPoll, testing::kSlowestAllowedPoll);
}

TEST(PlainHttpClient, ARelativeRedirectIsFollowedFromThePath) {
    LoopbackServer server([](LoopbackServer::Connection& connection) {
        if (connection.head().rfind("GET /api/now ", 0) == 0) {
            LoopbackServer::reply(200, kGoodReply)(connection);
        } else {
            LoopbackServer::redirect("now")(connection);
        }
    });
    PlainHttpClient http(testOptions());
    const Fetched fetched = fetch(http, server.url("/api/time"));
    ASSERT_TRUE(fetched.reply.has_value());
    ASSERT_TRUE(fetched.reply->ok()) << fetched.reply->error();
    EXPECT_EQ(fetched.reply->value(), kGoodReply);
    EXPECT_EQ(server.connections(), 2u);
}

// The total limit holds across redirects: each hop's own connect limit does not restart it.
TEST(PlainHttpClient, TheTotalTimeoutCoversEveryRedirect) {
    LoopbackServer silent(LoopbackServer::silent());
    LoopbackServer redirecting([&](LoopbackServer::Connection& connection) {
        if (!connection.pause(300ms)) return;
        LoopbackServer::redirect(silent.url("/"))(connection);
    });
    PlainHttpClient http(testOptions());
    const Fetched fetched = fetch(http, redirecting.url());
    ASSERT_TRUE(fetched.reply.has_value());
    ASSERT_FALSE(fetched.reply->ok());
    EXPECT_EQ(fetched.reply->error(), "the request timed out after 800 ms");
    EXPECT_EQ(silent.connections(), 1u);
    EXPECT_LT(fetched.elapsed, testing::kTotalTimeout + 400ms);
}

// The environment's proxy is asked for the whole URL; the URL's own host is never looked up.
TEST(PlainHttpClient, TheEnvironmentsProxyIsAskedForTheWholeUrl) {
    LoopbackServer proxy(LoopbackServer::reply(200, kGoodReply));
    ::setenv("http_proxy", ("127.0.0.1:" + std::to_string(proxy.port())).c_str(), 1);
    ::setenv("no_proxy", "localhost", 1);
    PlainHttpOptions options = testOptions();
    options.useEnvironmentProxy = true;
    PlainHttpClient http(options);
    const Fetched fetched = fetch(http, "http://time.example.invalid:8787/now");
    ::unsetenv("http_proxy");
    ::unsetenv("no_proxy");
    ASSERT_TRUE(fetched.reply.has_value());
    ASSERT_TRUE(fetched.reply->ok()) << fetched.reply->error();
    const auto head = proxy.requests().at(0);
    EXPECT_EQ(head.rfind("GET http://time.example.invalid:8787/now HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nHost: time.example.invalid:8787\r\n"), std::string::npos) << head;
}

} // namespace
} // namespace glim
