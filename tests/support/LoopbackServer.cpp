#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace glim::testing {

namespace {

// The longest a single poll waits, and so about how late a loop notices that the server is
// stopping.
constexpr int kPollMs = 20;
// Checked before each read, so a head can run past it by just under one 4096-byte buffer.
constexpr std::size_t kMaxHead = 64 * 1024;

int boundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel pick a free one; getsockname then tells which.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

int unusedLoopbackPort() {
    int port = 0;
    ::close(boundLoopbackSocket(port));
    return port;
}

FullBacklogPort::FullBacklogPort() {
    listener_ = boundLoopbackSocket(port_);
    if (::listen(listener_, 0) != 0) throw std::runtime_error("listen failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    // More than a backlog of 0 holds; the ones beyond it stay half-open.
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, so connect returns at once even when its handshake cannot finish; the
        // sockets stay open in queued_ to keep the queue full.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        queued_.push_back(fd);
    }
}

FullBacklogPort::~FullBacklogPort() {
    for (const int fd : queued_) ::close(fd);
    ::close(listener_);
}

LoopbackServer::LoopbackServer(Script script) : script_(std::move(script)) {
    listener_ = boundLoopbackSocket(port_);
    if (::listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // The flag changes under the mutex so that it cannot slip in between pause's check and its
        // wait, where the notification would be lost.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    acceptor_.join();
    for (auto& worker : workers_) worker.join();
    ::close(listener_);
}

std::string LoopbackServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::acceptLoop() {
    while (!stopping()) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        // Only this thread adds workers; the destructor joins them after joining it.
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int socket) {
    std::string head;
    char buffer[4096];
    // Ends at the blank line after the headers, at the size cap, when the client closes or when
    // the server stops, so the head may be partial, empty, or carry the first bytes of a body.
    while (!stopping() && head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHead) {
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    {
        // Recorded before the script runs, so a client that has its reply finds its request in
        // requests() already.
        std::lock_guard lock(mutex_);
        requests_.push_back(head);
    }
    if (!stopping()) {
        Connection connection(*this, socket, head);
        script_(connection);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

bool LoopbackServer::Connection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (server_.stopping()) return false;
        pollfd waiting{socket_, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, kPollMs);
        // The socket buffer is still full: go round again, which looks at the stopping flag before
        // the next wait.
        if (ready == 0) continue;
        if (ready < 0 || (waiting.revents & (POLLERR | POLLHUP)) != 0) return false;
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // could end the test process.
        const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool LoopbackServer::Connection::pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(server_.mutex_);
    // wait_for gives the predicate's value, true once the server is stopping, hence the negation:
    // a wait that runs its full time returns true.
    return !server_.stopped_.wait_for(lock, duration, [this] { return server_.stopping(); });
}

LoopbackServer::Script LoopbackServer::reply(int status, std::string body, std::string contentType) {
    // The lambda holds copies of the arguments, because it runs on worker threads after this call
    // has returned.
    return [=](Connection& connection) {
        connection.send("HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: " + contentType +
                        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                        body);
    };
}

LoopbackServer::Script LoopbackServer::silent() {
    return [](Connection& connection) {
        while (connection.pause(std::chrono::seconds(1))) {
        }
    };
}

LoopbackServer::Script LoopbackServer::drip(std::string response, std::chrono::milliseconds every) {
    return [=](Connection& connection) {
        for (std::size_t i = 0; i < response.size(); ++i) {
            if (i > 0 && !connection.pause(every)) return;
            if (!connection.send(std::string_view(response).substr(i, 1))) return;
        }
    };
}

LoopbackServer::Script LoopbackServer::huge(std::size_t bytes, bool withLength) {
    return [=](Connection& connection) {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
        if (withLength) head += "Content-Length: " + std::to_string(bytes) + "\r\n";
        if (!connection.send(head + "\r\n")) return;
        const std::string chunk(64 * 1024, '7');
        // The last chunk is cut to fit: 100000 bytes go out as 65536 and then 34464.
        for (std::size_t sent = 0; sent < bytes; sent += chunk.size()) {
            if (!connection.send(std::string_view(chunk).substr(0, bytes - sent))) return;
        }
    };
}

LoopbackServer::Script LoopbackServer::redirect(std::string location) {
    return [=](Connection& connection) {
        connection.send("HTTP/1.1 302 Found\r\nLocation: " + location +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    };
}

LoopbackServer::Script LoopbackServer::raw(std::string bytes) {
    return [=](Connection& connection) { connection.send(bytes); };
}

} // namespace glim::testing
