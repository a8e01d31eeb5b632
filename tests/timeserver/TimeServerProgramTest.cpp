// glimmer-timeserver as the game and a load balancer see it: a real server on loopback.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackClient.h"
#include "ServerProcess.h"

namespace glim::timeserver::testing {
namespace {

using namespace std::chrono_literals;

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One server with three loops for the tests that only ask it things.
class TimeServerProgram : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so test runs side by side do not collide; the real
    // number comes from the listening line. The tests share this process but open their own
    // connections.
    static void SetUpTestSuite() { server_ = new ServerProcess({"--port", "0", "--threads", "3"}); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // The port stays 0 when the child did not start or printed no usable line. Failing here gives
    // the cause instead of a refused connection in each test.
    void SetUp() override { ASSERT_NE(server_->port(), 0) << "no listening line: " << server_->listeningLine(); }

    static std::uint16_t port() { return server_->port(); }

    static ServerProcess* server_;
};
ServerProcess* TimeServerProgram::server_ = nullptr;

TEST_F(TimeServerProgram, PrintsTheLoopbackAddressItListensOn) {
    EXPECT_EQ(server_->listeningLine(), "listening on 127.0.0.1:" + std::to_string(port()));
}

TEST_F(TimeServerProgram, GetRootAnswersTheTimeAsJson) {
    LoopbackClient client(port());
    // The two readings bracket the exchange, so the server's clock value has to fall between them,
    // give or take the second allowed below.
    const std::int64_t before = nowMs();
    ASSERT_TRUE(client.send(getRequest()));
    const auto reply = client.readReply();
    const std::int64_t after = nowMs();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->header("content-type"), "application/json");
    EXPECT_EQ(reply->header("cache-control"), "no-store");
    // HTTP/1.1 connections persist by default, so the reply to a plain request has no reason to
    // name it.
    EXPECT_EQ(reply->headers.count("connection"), 0u);

    const auto json = nlohmann::json::parse(reply->body);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.size(), 1u);
    // The value has to be a JSON string, not a number; the digits-only check after it rules out
    // signs, spaces and fractions before stoll, which would accept some of them.
    ASSERT_TRUE(json["serverTime"].is_string()) << reply->body;
    const std::string text = json["serverTime"];
    ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
    const std::int64_t serverTime = std::stoll(text);
    EXPECT_GE(serverTime, before - 1000);
    EXPECT_LE(serverTime, after + 1000);
}

// One request with the reply it should get. The request is raw text, so methods, bodies and line
// endings that getRequest() cannot produce can be written out.
struct StatusCase {
    const char* name;
    std::string request;
    int status;
    const char* allow; // the Allow header expected, nullptr for none
};

// The path is judged before the method: POST on "/" gives 405 with an Allow header, while POST on
// "/x" gives 404 without one. A query does not change the resource, but "//" is a different path
// from "/".
TEST_F(TimeServerProgram, AnswersEachMethodAndPathWithItsStatus) {
    const std::vector<StatusCase> cases{
        {"query on the root", getRequest("/?nocache=17"), 200, nullptr},
        {"other path", getRequest("/time"), 404, nullptr},
        {"favicon", getRequest("/favicon.ico"), 404, nullptr},
        {"empty-ish path", getRequest("//"), 404, nullptr},
        {"POST", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}", 405, "GET, HEAD"},
        {"DELETE", "DELETE / HTTP/1.1\r\nHost: x\r\n\r\n", 405, "GET, HEAD"},
        {"unknown method", "BREW / HTTP/1.1\r\nHost: x\r\n\r\n", 405, "GET, HEAD"},
        {"POST elsewhere", "POST /x HTTP/1.1\r\nHost: x\r\n\r\n", 404, nullptr},
        {"chunked POST", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 405,
         "GET, HEAD"},
        // The absolute form a proxy sends names the same resource.
        {"absolute form", "GET http://127.0.0.1:8787/ HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n\r\n", 200, nullptr},
        {"absolute form, no path", "GET HTTP://x:1?nocache=2 HTTP/1.1\r\nHost: x:1\r\n\r\n", 200, nullptr},
        {"absolute form elsewhere", "GET https://x/time HTTP/1.1\r\nHost: x\r\n\r\n", 404, nullptr},
        {"other scheme", "GET ftp://x/ HTTP/1.1\r\nHost: x\r\n\r\n", 404, nullptr},
        {"empty lines first", "\r\n\n" + getRequest(), 200, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackClient client(port());
        ASSERT_TRUE(client.send(c.request));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->header("content-type"), "application/json");
        // header() returns an empty string for an absent header, so nullptr in the table is
        // compared as "".
        EXPECT_EQ(reply->header("allow"), c.allow ? c.allow : "");
        EXPECT_TRUE(nlohmann::json::accept(reply->body)) << reply->body;
        // Refusals keep the connection: the next request on it is answered.
        ASSERT_TRUE(client.send(getRequest()));
        // This also shows that a refused request's body was consumed. Had the "{}" of the POST
        // been left in the stream, the server would read it as the start of this request.
        const auto next = client.readReply();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->status, 200);
    }
}

TEST_F(TimeServerProgram, HeadSendsTheHeaderOfGetWithoutItsBody) {
    LoopbackClient client(port());
    // HEAD then GET on one connection: a body after the HEAD reply would corrupt the second reply.
    ASSERT_TRUE(client.send("HEAD / HTTP/1.1\r\nHost: x\r\n\r\n"));
    // The flag stops readReply() from waiting for the bytes that Content-Length announces.
    const auto head = client.readReply(true);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->header("content-type"), "application/json");
    ASSERT_TRUE(client.send(getRequest()));
    const auto get = client.readReply();
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
    // The two replies are made at different moments, yet the lengths agree because the time has 13
    // digits in both: {"serverTime":"1718000000000"} is 30 bytes whatever those digits are.
    EXPECT_EQ(head->header("content-length"), std::to_string(get->body.size()));
    EXPECT_TRUE(nlohmann::json::parse(get->body).contains("serverTime"));
}

TEST_F(TimeServerProgram, KeepsTheConnectionForMoreRequests) {
    LoopbackClient client(port());
    std::int64_t previous = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(client.send(getRequest()));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply) << "request " << i;
        EXPECT_EQ(reply->status, 200);
        const std::int64_t t = std::stoll(nlohmann::json::parse(reply->body)["serverTime"].get<std::string>());
        // Equal values are fine, as both requests can be answered within the same millisecond.
        EXPECT_GE(t, previous);
        previous = t;
    }
    // Two requests in one packet get two replies, in order.
    ASSERT_TRUE(client.send(getRequest("/nothing") + getRequest()));
    // One read may bring both replies; the rest then waits in the client's buffer for the second
    // call. The differing statuses, 404 and then 200, prove the order.
    const auto first = client.readReply();
    const auto second = client.readReply();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 404);
    EXPECT_EQ(second->status, 200);
}

// HTTP/1.0 reverses the default: the connection closes unless the client asks for keep-alive, and
// the reply then has to confirm it in its own Connection header.
TEST_F(TimeServerProgram, ClosesWhenTheClientAsksOrSpeaksHttp10) {
    struct Case {
        const char* name;
        std::string request;
        const char* connection; // the reply's Connection header, "" for none
        bool closes;
    };
    const std::vector<Case> cases{
        {"HTTP/1.1 close", getRequest("/", "Connection: close\r\n"), "close", true},
        {"HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", "close", true},
        {"HTTP/1.0 keep-alive", "GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", "keep-alive", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackClient client(port());
        ASSERT_TRUE(client.send(c.request));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->header("connection"), c.connection);
        std::string extra;
        // A close returns as soon as it is seen, so 5 s costs nothing when it works. Proving that
        // the connection stays open takes the full wait, hence the short 300 ms.
        EXPECT_EQ(client.waitForClose(c.closes ? 5000ms : 300ms, &extra), c.closes);
        // Bytes left over after the reply's announced length, such as a second reply, would turn
        // up here.
        EXPECT_EQ(extra, "");
    }
}

// After these errors the server cannot tell where the next request starts, so a 400 has to be
// followed by a close. The list covers a broken request line, a header line without a colon, an
// unusable length, and a Host header that is missing or doubled, which HTTP/1.1 does not allow.
TEST_F(TimeServerProgram, RefusesMalformedRequestsAndCloses) {
    for (const std::string request : {
             "HELLO\r\n\r\n",
             "GET / HTTP/1.1\r\nHost: x\r\nNo colon here\r\n\r\n",
             "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: nope\r\n\r\n",
             "GET / HTTP/1.1\r\n\r\n",
             "GET / HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n",
             // Without chunked as the only coding the body's end is unknown, and what the server
             // took for the next request could be the rest of this one.
             "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\nGET /x HTTP/1.1\r\n\r\n",
             "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
             "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, chunked\r\n\r\n0\r\n\r\n",
         }) {
        SCOPED_TRACE(request);
        LoopbackClient client(port());
        ASSERT_TRUE(client.send(request));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400);
        EXPECT_TRUE(client.waitForClose(5000ms));
    }
}

TEST_F(TimeServerProgram, SkipsEmptyLinesThatArriveBeforeARequest) {
    LoopbackClient client(port());
    // A client that ends a body with an extra CRLF sends it alone, after its request.
    ASSERT_TRUE(client.send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}"));
    const auto refused = client.readReply();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 405);
    for (const char* emptyLines : {"\r\n", "\r\n\r\n"}) {
        // Index 2 is the terminating zero of "\r\n" but a second '\r' in "\r\n\r\n", which tells
        // one empty line from two.
        SCOPED_TRACE(emptyLines[2] ? "two" : "one");
        ASSERT_TRUE(client.send(emptyLines));
        // The pause lets the empty lines reach the server in a read of their own. Sent together
        // with the request they would repeat the "empty lines first" case above.
        std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(client.send(getRequest()));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    }
}

// A client sending "Expect: 100-continue" holds its body back until it hears from the server.
// Either an interim 100 invites the body and the final status follows it, or a final status comes
// straight away, as for a request without a body or one whose announced length is too large.
TEST_F(TimeServerProgram, AnswersExpectContinueAtOnce) {
    struct Case {
        const char* name;
        std::string header;
        int first;        // the status that comes before the body is sent
        std::string body; // sent after it, when the connection is still open
        int final;        // 0 when the first status was the final one
    };
    const std::vector<Case> cases{
        {"body awaited", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nExpect: 100-continue\r\n\r\n", 100,
         "{}", 405},
        {"chunked body awaited",
         "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nExpect: 100-Continue\r\n\r\n", 100,
         "2\r\n{}\r\n0\r\n\r\n", 405},
        {"no body", getRequest("/", "Expect: 100-continue\r\n"), 200, "", 0},
        {"body over the limit", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\nExpect: 100-continue\r\n\r\n",
         413, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackClient client(port());
        ASSERT_TRUE(client.send(c.header));
        // Well inside the idle timeout, which is what a server that ignores the expectation
        // makes the client wait.
        const auto first = client.readReply(false, 2000ms);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->status, c.first);
        // No body is sent in these cases: the 200 or 413 was already the whole answer.
        if (c.final == 0) continue;
        // An interim 100 ends at its blank line. Having no Content-Length, it is parsed as a reply
        // with an empty body, and the final status is left for the next readReply().
        EXPECT_EQ(first->body, "");
        ASSERT_TRUE(client.send(c.body));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.final);
        // A further request shows that the body sent late was consumed to its exact end, for the
        // chunked form including the closing zero chunk.
        ASSERT_TRUE(client.send(getRequest()));
        const auto next = client.readReply();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->status, 200);
    }
}

TEST_F(TimeServerProgram, ServesManyConnectionsAtOnce) {
    // More connections than loops, all open together, so every loop gets several.
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    for (int i = 0; i < 12; ++i) clients.push_back(std::make_unique<LoopbackClient>(port()));
    // The requests all go out before the first reply is read, so the server has to hold them side
    // by side; serving one client until it leaves would block the rest.
    for (auto& c : clients) ASSERT_TRUE(c->send(getRequest()));
    for (auto& c : clients) {
        const auto reply = c->readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    }
}

TEST(TimeServerLimits, RefusesAHeaderOverTheLimitAndTakesOneUnderIt) {
    ServerProcess server({"--port", "0", "--header-limit", "1024", "--threads", "1"});
    ASSERT_NE(server.port(), 0);
    {
        LoopbackClient client(server.port());
        // The whole request comes to 944 bytes: 16 for the request line, 17 for Host, 909 for the
        // padding header and 2 for the blank line. That is just under the limit of 1024.
        ASSERT_TRUE(client.send(getRequest("/", "X-Pad: " + std::string(900, 'a') + "\r\n")));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    }
    {
        LoopbackClient client(server.port());
        // Far more than the limit, so the refusal comes while the client is still sending.
        ASSERT_TRUE(client.send(getRequest("/", "X-Pad: " + std::string(64 * 1024, 'a') + "\r\n")));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        // The status has to arrive although the client sent far more than the server needed to
        // read. Closing a socket with unread input can send a reset, which may destroy a reply the
        // client has not read yet.
        EXPECT_EQ(reply->status, 431);
        EXPECT_TRUE(client.waitForClose(5000ms));
    }
    {
        LoopbackClient client(server.port());
        // The body is never sent, so the refusal has to come from the announced length alone; a
        // server waiting for the bytes would let readReply() time out.
        ASSERT_TRUE(client.send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n"));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 413);
    }
}

TEST(TimeServerLimits, DropsSilentAndTricklingClientsAfterTheIdleTimeout) {
    ServerProcess server({"--port", "0", "--idle-timeout", "0.3", "--threads", "2"});
    ASSERT_NE(server.port(), 0);

    // Connected without sending a byte, while the next client goes quiet after a complete
    // exchange. The timeout has to cover both states.
    LoopbackClient silent(server.port());
    LoopbackClient idleAfterReply(server.port());
    ASSERT_TRUE(idleAfterReply.send(getRequest()));
    ASSERT_TRUE(idleAfterReply.readReply());

    // A header sent a byte at a time would take 8 s here; the timeout counts from the start of
    // the request, not from the last byte.
    LoopbackClient trickle(server.port());
    // 165 bytes in all; at 50 ms each that is about 8.2 s, many times the 0.3 s timeout.
    const std::string request = getRequest("/", "X-Slow: " + std::string(120, 'a') + "\r\n");
    bool dropped = false;
    for (std::size_t i = 0; i < request.size() && !dropped; ++i) {
        // waitForClose() is both the 50 ms pause between bytes and the check for a close. A
        // failing send counts as well, since the server's reset may be noticed there first.
        dropped = !trickle.send(request.substr(i, 1)) || trickle.waitForClose(50ms);
    }
    EXPECT_TRUE(dropped || trickle.waitForClose(5000ms)) << "a trickling client kept its connection";

    std::string said;
    EXPECT_TRUE(silent.waitForClose(5000ms, &said));
    // With no request begun there is nothing to answer, so the connection ends without an error
    // reply.
    EXPECT_EQ(said, "");
    EXPECT_TRUE(idleAfterReply.waitForClose(5000ms));

    // Dropping them leaves the server serving.
    LoopbackClient fresh(server.port());
    ASSERT_TRUE(fresh.send(getRequest()));
    const auto reply = fresh.readReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
}

// Fills the server with silent connections in three ways: a low descriptor limit from the start, a
// limit lowered while it runs, and its own --max-connections. In each case one more client has to
// be answered promptly, at the expense of the connections idle longest.
TEST(TimeServerLimits, ClosesTheOldestIdleConnectionsSoANewClientIsAnswered) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        rlim_t limitAtStart;     // 0: the test's own
        rlim_t limitLaterOn;     // 0: unchanged; else below what the server planned for, so accepting fails
        std::size_t idleClients; // well over what the limit holds
    };
    const std::vector<Case> cases{
        {"descriptor limit", {"--threads", "2"}, 128, 0, 300},
        // One thread: a thread out of descriptors can shed only its own connections.
        {"descriptors running out", {"--threads", "1"}, 0, 128, 300},
        {"--max-connections", {"--threads", "1", "--max-connections", "8"}, 0, 0, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An idle timeout of 60 s is far beyond the waits below, so a connection that closes
        // within 2 s was shed to make room and did not merely expire.
        std::vector<std::string> arguments{"--port", "0", "--idle-timeout", "60"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // The start limit applies to the child only. This process keeps its own, as it has to hold
        // up to 300 client sockets itself.
        ServerProcess server(arguments, c.limitAtStart);
        ASSERT_NE(server.port(), 0) << server.listeningLine();
        // The listening line has been read by now, so the server has finished its start-up under
        // the higher limit before this one takes effect.
        if (c.limitLaterOn > 0) {
            ASSERT_TRUE(server.limitDescriptors(c.limitLaterOn));
        }

        std::vector<std::unique_ptr<LoopbackClient>> idle;
        for (std::size_t i = 0; i < c.idleClients; ++i) {
            idle.push_back(std::make_unique<LoopbackClient>(server.port()));
            // The kernel completes the handshake from the listen backlog, so being connected does
            // not yet mean the server has accepted the client.
            ASSERT_TRUE(idle.back()->connected()) << "client " << i;
        }
        // Without room it would wait in the backlog for the idle timeout.
        LoopbackClient client(server.port());
        ASSERT_TRUE(client.send(getRequest()));
        const auto reply = client.readReply(false, 2000ms);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        // The room came from the oldest; the newest idle one is still held.
        EXPECT_TRUE(idle.front()->waitForClose(2000ms));
        // Here the full 100 ms has to pass without a close: a server that dropped all its idle
        // connections to make room would fail.
        EXPECT_FALSE(idle.back()->waitForClose(100ms));
    }
}

TEST(TimeServerLifecycle, StopsCleanlyOnSigtermAndSigint) {
    // Both signals have to lead to the same orderly stop.
    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        ServerProcess server({"--port", "0", "--threads", "4"});
        ASSERT_NE(server.port(), 0);
        // An open connection on some loop does not hold the stop up.
        LoopbackClient idle(server.port());
        // One client has sent nothing and the other sits in keep-alive after a reply, so the stop
        // meets both kinds of open connection.
        LoopbackClient served(server.port());
        ASSERT_TRUE(served.send(getRequest()));
        ASSERT_TRUE(served.readReply());
        server.signal(number);
        // Code 0 means the server handled the signal and returned. A process killed by the signal
        // itself has no exit code, and waitForExit() would give -1.
        EXPECT_EQ(server.waitForExit(), 0);
        // Has to follow waitForExit(), which is what collects stderr; before that errors() is
        // empty.
        EXPECT_NE(server.errors().find("stopped"), std::string::npos) << server.errors();
        EXPECT_TRUE(idle.waitForClose(5000ms));
    }
}

TEST(TimeServerLifecycle, ListensOnIpv6Loopback) {
    ServerProcess server({"--bind", "::1", "--port", "0", "--threads", "1"});
    // Machines without IPv6 cannot bind ::1, so no listening line appears and the port stays 0;
    // the test is then skipped, not failed.
    if (server.port() == 0) GTEST_SKIP() << "no IPv6 loopback here: " << server.listeningLine();
    // The brackets separate the address's own colons from the one before the port.
    EXPECT_EQ(server.listeningLine(), "listening on [::1]:" + std::to_string(server.port()));
    LoopbackClient client(server.port(), "::1");
    ASSERT_TRUE(client.send(getRequest()));
    const auto reply = client.readReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
}

// Code 2 stands for arguments the program rejects, 1 for a valid address it cannot listen on, and
// 0 for --help. The text is checked too, so that the message names the faulty option or value.
TEST(TimeServerLifecycle, CommandLineAndAddressErrorsSaySoAndExitNonZero) {
    // Keeps a port occupied for the whole test, so that the first case fails to listen on it.
    ServerProcess holder({"--port", "0", "--threads", "1"});
    ASSERT_NE(holder.port(), 0);
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    const std::vector<Case> cases{
        {{"--port", std::to_string(holder.port())}, 1, "cannot listen on 127.0.0.1:"},
        {{"--bind", "localhost"}, 2, "not an IPv4 or IPv6 address"},
        {{"--port", "70000"}, 2, "--port"},
        {{"--threads", "0"}, 2, "--threads"},
        {{"--max-connections", "0"}, 2, "--max-connections"},
        {{"--idle-timeout", "0"}, 2, "--idle-timeout"},
        {{"--idle-timeout", "nan"}, 2, "'nan' is not a number of seconds"},
        {{"--idle-timeout", "inf"}, 2, "'inf' is not a number of seconds"},
        {{"--idle-timeout", "-1"}, 2, "'-1' is not a number of seconds"},
        {{"--port", ""}, 2, "'' is not a port number"},
        {{"--port", "http"}, 2, "'http' is not a port number"},
        {{"--port", "0x10"}, 2, "'0x10' is not a port number"},
        {{"--frobnicate"}, 2, "frobnicate"},
        {{"--help"}, 0, "--idle-timeout"},
    };
    for (const auto& c : cases) {
        // The value is quoted so that an empty one shows in the trace, as in "--port ''"; an
        // option without a value is printed alone.
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " '" + c.arguments[1] + "'" : ""));
        const ProgramRun run = runToEnd(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        // stdout and stderr share one pipe in runToEnd(), so the text is found whichever of the
        // two the program writes to.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace glim::timeserver::testing
