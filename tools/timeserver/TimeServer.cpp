#include "tools/timeserver/TimeServer.h"

#include <boost/asio/post.hpp>

#include <csignal>
#include <cstdio>
#include <thread>

#include "tools/timeserver/HttpSession.h"

namespace glim::timeserver {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

std::vector<std::unique_ptr<EventLoop>> makeLoops(const ServerOptions& options) {
    std::vector<std::unique_ptr<EventLoop>> loops;
    for (unsigned i = 0; i < std::max(options.threads, 1u); ++i) {
        loops.push_back(std::make_unique<EventLoop>(options.idleTimeout));
    }
    return loops;
}

} // namespace

TimeServer::TimeServer(ServerOptions options)
    : options_(std::move(options)),
      loops_(makeLoops(options_)),
      acceptor_(loops_.front()->executor()),
      signals_(loops_.front()->executor(), SIGINT, SIGTERM),
      acceptRetry_(loops_.front()->executor()) {
    const tcp::endpoint endpoint(asio::ip::make_address(options_.bind), options_.port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
}

TimeServer::~TimeServer() = default;

tcp::endpoint TimeServer::endpoint() const {
    return acceptor_.local_endpoint();
}

void TimeServer::run() {
    signals_.async_wait([this](const boost::system::error_code& ec, int) {
        if (!ec) stop();
    });
    accept();

    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < loops_.size(); ++i) threads.emplace_back([loop = loops_[i].get()] { loop->run(); });
    loops_.front()->run();
    for (auto& thread : threads) thread.join();
}

void TimeServer::stop() {
    if (stopping_.exchange(true)) return;
    asio::post(loops_.front()->executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        signals_.cancel(ignored);
        acceptRetry_.cancel();
        // Open connections are dropped with their loops: a time reply is not worth waiting for.
        for (auto& loop : loops_) loop->stop();
    });
}

void TimeServer::accept() {
    EventLoop& loop = *loops_[nextLoop_];
    nextLoop_ = (nextLoop_ + 1) % loops_.size();
    acceptor_.async_accept(loop.executor(), [this, &loop](boost::system::error_code ec, Socket socket) {
        onAccept(ec, std::move(socket), loop);
    });
}

void TimeServer::onAccept(boost::system::error_code ec, Socket socket, EventLoop& loop) {
    if (ec == asio::error::operation_aborted || stopping_) return;
    if (ec) {
        // Out of file descriptors, most likely: accepting again at once would spin. Wait a
        // little, and say it once per bad spell rather than once per try.
        if (!acceptFailing_) std::fprintf(stderr, "glimmer-timeserver: accept failed: %s\n", ec.message().c_str());
        acceptFailing_ = true;
        acceptRetry_.expires_after(std::chrono::milliseconds(50));
        acceptRetry_.async_wait([this](const boost::system::error_code& waited) {
            if (!waited) accept();
        });
        return;
    }
    acceptFailing_ = false;
    boost::system::error_code ignored;
    // Replies are small and written whole; sending them at once beats waiting for more.
    socket.set_option(tcp::no_delay(true), ignored);
    HttpSession::start(std::move(socket), loop, options_);
    accept();
}

} // namespace glim::timeserver
