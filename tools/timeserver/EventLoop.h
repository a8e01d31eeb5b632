#pragma once

#include <boost/asio/basic_stream_socket.hpp>
#include <boost/asio/basic_waitable_timer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>

namespace glim::timeserver {

using Executor = boost::asio::io_context::executor_type;
// Sockets and timers name the loop's own executor type: no type-erased executor on every call.
using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Executor>;
using Timer = boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                                boost::asio::wait_traits<std::chrono::steady_clock>, Executor>;

// A connection the loop can drop when its deadline has passed.
class Expirable {
public:
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

    virtual void expire() = 0;

protected:
    Expirable() = default;
    ~Expirable() = default;

private:
    friend class EventLoop;
    Expirable* prev_ = nullptr;
    Expirable* next_ = nullptr;
};

// One event loop, run by one thread, with the connections it serves. A timer per read would cost
// a heap insert and removal per request; instead the loop sweeps its connections a few times per
// timeout and drops those past their deadline.
class EventLoop {
public:
    explicit EventLoop(std::chrono::milliseconds idleTimeout);
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    boost::asio::io_context& context() { return context_; }
    Executor executor() { return context_.get_executor(); }

    // Called on the loop's thread only.
    void add(Expirable& connection);
    void remove(Expirable& connection);

    // Runs until stop(); stop() is safe from any thread.
    void run();
    void stop();

private:
    void sweepSoon();
    void sweep();

    // Declared first, so connections that unlink themselves while the context is destroyed find it.
    Expirable* first_ = nullptr;
    std::chrono::milliseconds interval_;
    boost::asio::io_context context_;
    Timer sweepTimer_;
};

} // namespace glim::timeserver
