#include "tools/timeserver/EventLoop.h"

#include <boost/asio/executor_work_guard.hpp>

#include <algorithm>

namespace glim::timeserver {

namespace {

// Sweeping four times per timeout drops a client at most a quarter late; no more often than
// every 10 ms, no less than every second.
std::chrono::milliseconds sweepInterval(std::chrono::milliseconds idleTimeout) {
    return std::clamp(idleTimeout / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
}

} // namespace

EventLoop::EventLoop(std::chrono::milliseconds idleTimeout, std::size_t maxConnections)
    : maxConnections_(std::max<std::size_t>(maxConnections, 1)),
      interval_(sweepInterval(idleTimeout)),
      // One thread runs this loop and each connection is touched only by it, so the reactor's
      // per-socket locks can go; posting between loops stays locked.
      context_(BOOST_ASIO_CONCURRENCY_HINT_UNSAFE_IO),
      sweepTimer_(context_.get_executor()) {}

void EventLoop::link(Expirable& connection, ConnectionList& list) {
    connection.list_ = &list;
    connection.newer_ = nullptr;
    connection.older_ = list.newest;
    if (list.newest) list.newest->newer_ = &connection;
    list.newest = &connection;
    if (!list.oldest) list.oldest = &connection;
}

void EventLoop::unlink(Expirable& connection) {
    ConnectionList& list = *connection.list_;
    if (connection.newer_) connection.newer_->older_ = connection.older_;
    if (connection.older_) connection.older_->newer_ = connection.newer_;
    if (list.newest == &connection) list.newest = connection.older_;
    if (list.oldest == &connection) list.oldest = connection.newer_;
    connection.list_ = nullptr;
    connection.newer_ = connection.older_ = nullptr;
}

void EventLoop::add(Expirable& connection) {
    if (connection.list_) return;
    link(connection, busy_);
    ++open_;
}

void EventLoop::remove(Expirable& connection) {
    if (!connection.list_) return;
    unlink(connection);
    --open_;
}

void EventLoop::markIdle(Expirable& connection) {
    if (!connection.list_) return;
    unlink(connection);
    link(connection, idle_);
}

bool EventLoop::expireOldest() {
    Expirable* oldest = nullptr;
    while ((oldest = idle_.oldest) && !oldest->idle()) {
        unlink(*oldest);
        link(*oldest, busy_);
    }
    if (!oldest) oldest = busy_.oldest;
    if (!oldest) return false;
    remove(*oldest);
    oldest->expire();
    return true;
}

void EventLoop::run() {
    auto work = boost::asio::make_work_guard(context_);
    sweepSoon();
    context_.run();
}

void EventLoop::stop() {
    context_.stop();
}

void EventLoop::sweepSoon() {
    sweepTimer_.expires_after(interval_);
    sweepTimer_.async_wait([this](const boost::system::error_code& ec) {
        if (ec) return;
        const auto now = std::chrono::steady_clock::now();
        sweep(idle_, now);
        sweep(busy_, now);
        sweepSoon();
    });
}

void EventLoop::sweep(ConnectionList& list, std::chrono::steady_clock::time_point now) {
    // expire() closes the socket and nothing else; the connection goes away later, from its own
    // handlers, so only the expired one leaves the list during the walk.
    for (Expirable* c = list.newest; c;) {
        Expirable* const next = c->older_;
        if (c->deadline <= now) {
            c->deadline = std::chrono::steady_clock::time_point::max();
            remove(*c);
            c->expire();
        }
        c = next;
    }
}

} // namespace glim::timeserver
