/*
 * Opens one TCP connection to the server under test and cuts the incoming byte stream into HTTP
 * replies. The constructor connects, send() writes raw request bytes, and readReply() and
 * waitForClose() both pull input through fill(), which appends to pending_. Bytes beyond the reply
 * being parsed stay in pending_ for the next call, so replies must be read in the order of their
 * requests. A failed connect is not thrown: it leaves fd_ at -1, which send(), finishSending() and
 * fill() check first.
 */
#include "LoopbackClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace glim::timeserver::testing {

LoopbackClient::LoopbackClient(std::uint16_t port, const std::string& host, int receiveBuffer) {
    sockaddr_storage address{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    // inet_pton takes numeric addresses only and does no lookup, so a name such as "localhost"
    // fits neither branch and the client stays unconnected.
    if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        length = sizeof *v4;
    } else if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        length = sizeof *v6;
    } else {
        return;
    }
    fd_ = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Before connecting, so the window offered to the server is small from the start.
    if (fd_ >= 0 && receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        ::close(fd_);
        // Back to -1, or the destructor would close the same number again, by then perhaps another
        // socket's.
        fd_ = -1;
    }
}

LoopbackClient::~LoopbackClient() {
    if (fd_ >= 0) ::close(fd_);
}

bool LoopbackClient::send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a connection the server has dropped into an error return;
        // the default SIGPIPE would end the whole test process. The kernel may take only part of
        // the bytes, hence the loop.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd_ >= 0;
}

bool LoopbackClient::finishSending() {
    return fd_ >= 0 && ::shutdown(fd_, SHUT_WR) == 0;
}

bool LoopbackClient::fill(std::chrono::steady_clock::time_point end) {
    if (fd_ < 0 || closedByPeer_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // A negative timeout would make poll wait without end, so a deadline already passed has to
    // stop here.
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
        // End of file and reset both set the flag, a timeout does not. waitForClose() returns this
        // flag to tell the two apart.
        closedByPeer_ = true;
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

std::optional<HttpReply> LoopbackClient::readReply(bool replyToHead, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::size_t headerEnd = 0;
    // The buffer is searched before the socket is read, so a second reply that came with the first
    // is found without waiting.
    while ((headerEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
        if (!fill(end)) return std::nullopt;
    }
    HttpReply reply;
    const std::string head = pending_.substr(0, headerEnd);
    pending_.erase(0, headerEnd + 4);

    std::size_t lineEnd = head.find("\r\n");
    const std::string statusLine = head.substr(0, lineEnd);
    if (!statusLine.starts_with("HTTP/1.1 ") || statusLine.size() < 12) return std::nullopt;
    // In "HTTP/1.1 200 OK" the prefix takes indexes 0 to 8 and the code 9 to 11, hence the minimum
    // of 12 characters above.
    reply.status = std::stoi(statusLine.substr(9, 3));
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) return std::nullopt;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        reply.headers[name] = value;
    }

    const auto length = reply.headers.find("content-length");
    // A reply to HEAD may announce a length for a body that never comes; waiting for it would run
    // into the limit.
    const std::size_t bodySize = replyToHead || length == reply.headers.end() ? 0 : std::stoul(length->second);
    while (pending_.size() < bodySize) {
        if (!fill(end)) return std::nullopt;
    }
    reply.body = pending_.substr(0, bodySize);
    pending_.erase(0, bodySize);
    return reply;
}

bool LoopbackClient::waitForClose(std::chrono::milliseconds limit, std::string* received) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (fill(end)) {
    }
    if (received) *received += pending_;
    pending_.clear();
    return closedByPeer_;
}

std::string getRequest(std::string_view target, std::string_view extraHeaders) {
    return "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(extraHeaders) + "\r\n";
}

} // namespace glim::timeserver::testing
