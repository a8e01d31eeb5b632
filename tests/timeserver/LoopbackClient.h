#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glim::timeserver::testing {

struct HttpReply {
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    // The header's value, or "" when it is absent.
    std::string header(const std::string& lowerCaseName) const {
        const auto it = headers.find(lowerCaseName);
        return it == headers.end() ? std::string{} : it->second;
    }
};

// A blocking TCP client on loopback that reads replies byte-exactly by their Content-Length, so a
// stray byte after a reply shows up in the next one. Every read waits at most its limit.
class LoopbackClient {
public:
    // With `receiveBuffer`, the socket holds at most about that many bytes the client has not read.
    explicit LoopbackClient(std::uint16_t port, const std::string& host = "127.0.0.1", int receiveBuffer = 0);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(std::string_view bytes);
    // Half-closes the connection: the server reads the end of the stream, the reply can still come.
    bool finishSending();
    std::optional<HttpReply> readReply(bool replyToHead = false,
                                       std::chrono::milliseconds limit = std::chrono::seconds(5));
    // True when the server ends the connection (end of file or reset) within `limit`; anything
    // it sent first goes to `received`.
    bool waitForClose(std::chrono::milliseconds limit, std::string* received = nullptr);

private:
    // Reads more into pending_; false on end of file, error or timeout.
    bool fill(std::chrono::steady_clock::time_point end);

    int fd_ = -1;
    std::string pending_;
    bool closedByPeer_ = false;
};

std::string getRequest(std::string_view target = "/", std::string_view extraHeaders = "");

} // namespace glim::timeserver::testing
