#pragma once
// A small HTTP server on 127.0.0.1 for tests of HTTP clients: the game's client, and the game
// itself. Every connection gets its own thread, reads the request's head and then runs the
// server's script, which decides what the client sees: a reply, silence, a drip, far too much.
// Scripts end at once when the server stops.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace glim::testing {

class LoopbackServer {
public:
    class Connection {
    public:
        Connection(LoopbackServer& server, int socket, std::string head)
            : server_(server), socket_(socket), head_(std::move(head)) {}
        // The request line and headers the client sent.
        [[nodiscard]] const std::string& head() const { return head_; }
        // Sends all of it; false when the peer has gone or the server is stopping.
        bool send(std::string_view bytes);
        // Waits; false when the server is stopping.
        bool pause(std::chrono::milliseconds duration);

    private:
        LoopbackServer& server_;
        int socket_ = -1;
        std::string head_;
    };
    using Script = std::function<void(Connection&)>;

    explicit LoopbackServer(Script script);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string url(std::string_view path = "/") const;
    // Connections accepted so far.
    [[nodiscard]] std::size_t connections() const { return connections_.load(); }
    // The heads of the requests read so far, in order.
    [[nodiscard]] std::vector<std::string> requests() const;

    // A whole reply with its length.
    static Script reply(int status, std::string body, std::string contentType = "application/json");
    // Reads the request and never answers.
    static Script silent();
    // The response one byte at a time: the first at once, then one after every pause.
    static Script drip(std::string response, std::chrono::milliseconds every);
    // A 200 reply of `bytes` bytes, with a Content-Length or ended by closing the connection.
    static Script huge(std::size_t bytes, bool withLength);
    // A 302 to the location.
    static Script redirect(std::string location);
    // These bytes as they are, then the connection closed: for replies that are not HTTP.
    static Script raw(std::string bytes);

private:
    void acceptLoop();
    void serve(int socket);
    [[nodiscard]] bool stopping() const { return stopping_.load(); }

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> connections_{0};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::vector<std::string> requests_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int unusedLoopbackPort();

// A port on 127.0.0.1 that listens but never accepts, its queue already full, so a connection
// to it is never set up: the kernel drops the client's handshake.
class FullBacklogPort {
public:
    FullBacklogPort();
    ~FullBacklogPort();
    FullBacklogPort(const FullBacklogPort&) = delete;
    FullBacklogPort& operator=(const FullBacklogPort&) = delete;

    [[nodiscard]] int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> queued_;
};

} // namespace glim::testing
