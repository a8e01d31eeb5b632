#include "tools/timeserver/TimeServer.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <csignal>
#include <thread>

#include "tools/timeserver/ConnectionCap.h"

namespace glim::timeserver {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// The cap is shared out between the loops, which keep their connections apart; a loop with no
// share would drop every client it took, so there are no more loops than connections.
ServerOptions withConnectionCap(ServerOptions options) {
    options.threads = std::max(options.threads, 1u);
    options.maxConnections = connectionCap(options.maxConnections, options.threads, openFileLimit());
    options.threads = static_cast<unsigned>(std::min<std::size_t>(options.threads, options.maxConnections));
    return options;
}

std::vector<std::unique_ptr<EventLoop>> makeLoops(const ServerOptions& options) {
    std::vector<std::unique_ptr<EventLoop>> loops;
    const std::size_t share = options.maxConnections / options.threads;
    const std::size_t left = options.maxConnections % options.threads;
    for (unsigned i = 0; i < options.threads; ++i) {
        loops.push_back(std::make_unique<EventLoop>(options.idleTimeout, share + (i < left ? 1 : 0)));
    }
    return loops;
}

} // namespace

TimeServer::TimeServer(ServerOptions options)
    : options_(withConnectionCap(std::move(options))),
      loops_(makeLoops(options_)),
      signals_(loops_.front()->executor(), SIGINT, SIGTERM) {
    tcp::endpoint endpoint(asio::ip::make_address(options_.bind), options_.port);
    for (auto& loop : loops_) {
        listeners_.push_back(std::make_unique<Listener>(*loop, endpoint, !listeners_.empty(), options_));
        // With port 0 the first bind picks the port; the others join it.
        endpoint = listeners_.front()->endpoint();
    }
}

TimeServer::~TimeServer() = default;

tcp::endpoint TimeServer::endpoint() const {
    return listeners_.front()->endpoint();
}

void TimeServer::run() {
    signals_.async_wait([this](const boost::system::error_code& ec, int) {
        if (!ec) stop();
    });
    for (std::size_t i = 0; i < loops_.size(); ++i) {
        asio::post(loops_[i]->executor(), [listener = listeners_[i].get()] { listener->start(); });
    }

    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < loops_.size(); ++i) threads.emplace_back([loop = loops_[i].get()] { loop->run(); });
    loops_.front()->run();
    for (auto& thread : threads) thread.join();
}

void TimeServer::stop() {
    if (stopping_.exchange(true)) return;
    asio::post(loops_.front()->executor(), [this] {
        boost::system::error_code ignored;
        signals_.cancel(ignored);
    });
    for (std::size_t i = 0; i < loops_.size(); ++i) {
        // Open connections are dropped with their loops: a time reply is not worth waiting for.
        asio::post(loops_[i]->executor(), [listener = listeners_[i].get(), loop = loops_[i].get()] {
            listener->close();
            loop->stop();
        });
    }
}

} // namespace glim::timeserver
