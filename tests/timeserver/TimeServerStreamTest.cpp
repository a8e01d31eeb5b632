// What a connection's byte stream can do to the server beyond one request at a time: end in the
// middle of a request, carry several requests at once, or take its replies slower than they come.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "LoopbackClient.h"
#include "ServerProcess.h"

namespace glim::timeserver::testing {
namespace {

using namespace std::chrono_literals;

class TimeServerStream : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new ServerProcess({"--port", "0", "--threads", "2"}); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(server_->port(), 0) << "no listening line: " << server_->listeningLine(); }

    static std::uint16_t port() { return server_->port(); }

    // The server still answers a new client.
    static void expectServing() {
        LoopbackClient client(port());
        ASSERT_TRUE(client.send(getRequest()));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    }

    static ServerProcess* server_;
};
ServerProcess* TimeServerStream::server_ = nullptr;

TEST_F(TimeServerStream, APeerThatStopsSendingMidRequestIsRefusedAndClosed) {
    struct Case {
        const char* name;
        std::string sent;
    };
    const std::vector<Case> cases{
        {"in the request line", "GET / HT"},
        {"in the header", "GET / HTTP/1.1\r\nHost: x\r\nX-Half: a"},
        {"in the body", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n{\"a\""},
        {"after a whole request", getRequest() + "GET /"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackClient client(port());
        ASSERT_TRUE(client.send(c.sent));
        ASSERT_TRUE(client.finishSending());
        if (c.sent.starts_with(getRequest())) {
            const auto whole = client.readReply();
            ASSERT_TRUE(whole);
            EXPECT_EQ(whole->status, 200);
        }
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400);
        EXPECT_EQ(reply->header("connection"), "close");
        std::string extra;
        EXPECT_TRUE(client.waitForClose(5000ms, &extra));
        EXPECT_EQ(extra, "");
    }
    // A peer that goes away altogether mid-request leaves nothing behind.
    for (int i = 0; i < 20; ++i) {
        LoopbackClient gone(port());
        ASSERT_TRUE(gone.send("GET / HTTP/1.1\r\nHost"));
    }
    expectServing();
}

TEST_F(TimeServerStream, PipelinedRequestsAreAnsweredInOrderWhateverTheirPieces) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces; // sent one after another
        std::vector<int> statuses;       // of the replies, in order
        bool closes;
    };
    const std::string get = getRequest();
    const std::vector<Case> cases{
        {"a pair, the second split", {get + "GET /x HT", "TP/1.1\r\nHost: x\r\n\r\n"}, {200, 404}, false},
        {"a pair, the second ending the connection", {get + getRequest("/", "Connection: close\r\n") + get},
         {200, 200}, true},
        {"a refused one stops the rest", {get + "HELLO\r\n\r\n" + get}, {200, 400}, true},
        {"a body between two", {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc" + get}, {405, 200}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackClient client(port());
        for (const auto& piece : c.pieces) {
            ASSERT_TRUE(client.send(piece));
            std::this_thread::sleep_for(20ms);
        }
        for (const int status : c.statuses) {
            const auto reply = client.readReply();
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->status, status);
        }
        std::string extra;
        EXPECT_EQ(client.waitForClose(c.closes ? 5000ms : 200ms, &extra), c.closes);
        EXPECT_EQ(extra, "");
    }
}

TEST_F(TimeServerStream, RepliesToAClientThatReadsLateAreKeptWholeAndInOrder) {
    // Far more replies than a socket holds: the server has to wait for room and carry on where
    // it stopped, in the middle of a reply and of the requests that came in one read.
    constexpr int kRequests = 20000;
    std::string burst;
    for (int i = 0; i < kRequests; ++i) burst += getRequest(i % 3 == 2 ? "/x" : "/");
    // A small window, so the server's socket is full long before the replies end.
    LoopbackClient client(port(), "127.0.0.1", 4096);
    bool sent = false;
    std::thread sender([&] { sent = client.send(burst); });
    // The client reads nothing for a while, so the server's writes fill the socket.
    std::this_thread::sleep_for(200ms);
    int answered = 0;
    for (; answered < kRequests; ++answered) {
        const auto reply = client.readReply();
        if (!reply || reply->status != (answered % 3 == 2 ? 404 : 200)) break;
    }
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(answered, kRequests);
    EXPECT_FALSE(client.waitForClose(100ms));
}

TEST_F(TimeServerStream, AChunkSizeLineLongerThanAHeaderIsRefused) {
    LoopbackClient client(port());
    ASSERT_TRUE(client.send("POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
                            std::string(64 * 1024, '0')));
    const auto reply = client.readReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400);
    EXPECT_TRUE(client.waitForClose(5000ms));
}

} // namespace
} // namespace glim::timeserver::testing
