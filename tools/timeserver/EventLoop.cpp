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

EventLoop::EventLoop(std::chrono::milliseconds idleTimeout)
    : interval_(sweepInterval(idleTimeout)),
      // One thread runs this loop and each connection is touched only by it, so the reactor's
      // per-socket locks can go; posting between loops stays locked.
      context_(BOOST_ASIO_CONCURRENCY_HINT_UNSAFE_IO),
      sweepTimer_(context_.get_executor()) {}

void EventLoop::add(Expirable& connection) {
    connection.prev_ = nullptr;
    connection.next_ = first_;
    if (first_) first_->prev_ = &connection;
    first_ = &connection;
}

void EventLoop::remove(Expirable& connection) {
    if (connection.prev_) connection.prev_->next_ = connection.next_;
    if (connection.next_) connection.next_->prev_ = connection.prev_;
    if (first_ == &connection) first_ = connection.next_;
    connection.prev_ = connection.next_ = nullptr;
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
        sweep();
        sweepSoon();
    });
}

void EventLoop::sweep() {
    const auto now = std::chrono::steady_clock::now();
    // expire() only closes the socket; the connection goes away later, from its own handlers,
    // so the list does not change under the walk.
    for (Expirable* c = first_; c; c = c->next_) {
        if (c->deadline <= now) {
            c->deadline = std::chrono::steady_clock::time_point::max();
            c->expire();
        }
    }
}

} // namespace glim::timeserver
