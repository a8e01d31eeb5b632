#include "tools/timeserver/Listener.h"

#include <sys/socket.h>

#include <cstdio>

#include "tools/timeserver/HttpSession.h"

namespace glim::timeserver {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// Asio has no name for SO_REUSEPORT; a settable socket option is these four calls.
class ReusePort {
public:
    explicit ReusePort(bool on) : value_(on ? 1 : 0) {}
    template <class Protocol> int level(const Protocol&) const { return SOL_SOCKET; }
    template <class Protocol> int name(const Protocol&) const { return SO_REUSEPORT; }
    template <class Protocol> const int* data(const Protocol&) const { return &value_; }
    template <class Protocol> std::size_t size(const Protocol&) const { return sizeof value_; }

private:
    int value_ = 0;
};

// A burst of new connections (a load balancer's pool refilling, a benchmark's start) is taken
// at once, up to a full backlog, rather than one per trip through the loop, where each trip also
// serves every ready connection: the first requests of a storm would queue behind busy ones.
constexpr int kAcceptBatch = 4096;

constexpr std::chrono::seconds kSayEvery{10};

} // namespace

Listener::Listener(EventLoop& loop, const tcp::endpoint& endpoint, bool joinsPort, const ServerOptions& options)
    : loop_(loop), options_(options), acceptor_(loop.executor()), retry_(loop.executor()) {
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    // The first listener binds alone, so a port that anyone already holds, even with
    // SO_REUSEPORT, is refused instead of silently shared; the option is set after its bind for
    // the other loops' listeners to join.
    if (joinsPort) acceptor_.set_option(ReusePort(true));
    acceptor_.bind(endpoint);
    if (!joinsPort) acceptor_.set_option(ReusePort(true));
    // Replies are small and written whole; sending them at once beats waiting for an ACK.
    // Accepted sockets inherit the option, which saves a call per connection.
    acceptor_.set_option(tcp::no_delay(true));
    acceptor_.listen(asio::socket_base::max_listen_connections);
    acceptor_.non_blocking(true);
}

void Listener::start() {
    accept();
}

void Listener::close() {
    closed_ = true;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    retry_.cancel();
}

void Listener::accept() {
    acceptor_.async_accept(loop_.executor(), [this](boost::system::error_code ec, Socket socket) {
        onAccept(ec, std::move(socket));
    });
}

void Listener::onAccept(boost::system::error_code ec, Socket socket) {
    if (closed_ || ec == asio::error::operation_aborted) return;
    for (int i = 0; !ec && i < kAcceptBatch; ++i) {
        take(std::move(socket));
        socket = acceptor_.accept(loop_.executor(), ec);
    }
    if (!ec) take(std::move(socket));
    if (!ec || ec == asio::error::would_block || ec == asio::error::try_again) return accept();

    // Out of descriptors (the limit was lowered, or others use them): the connection idle
    // longest makes room, as at the cap. While clients come and go this happens again and
    // again, so it is said at most every few seconds.
    const bool outOfDescriptors = ec == boost::system::errc::too_many_files_open ||
                                  ec == boost::system::errc::too_many_files_open_in_system;
    const bool madeRoom = outOfDescriptors && loop_.expireOldest();
    const auto now = std::chrono::steady_clock::now();
    if (!lastSaid_ || now - *lastSaid_ >= kSayEvery) {
        std::fprintf(stderr, "glimmer-timeserver: accept failed: %s%s\n", ec.message().c_str(),
                     madeRoom ? "; closing the connections idle longest to take new ones" : "");
        lastSaid_ = now;
    }
    if (madeRoom) return accept();
    // Accepting again at once would spin: wait a little.
    retry_.expires_after(std::chrono::milliseconds(50));
    retry_.async_wait([this](const boost::system::error_code& waited) {
        if (!waited && !closed_) accept();
    });
}

void Listener::take(Socket socket) {
    // At the cap the connection idle longest goes: this one is about to ask for something.
    if (loop_.full()) loop_.expireOldest();
    HttpSession::start(std::move(socket), loop_, options_);
}

} // namespace glim::timeserver
