#pragma once

#include <boost/asio/basic_stream_socket.hpp>
#include <boost/asio/basic_waitable_timer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstddef>

namespace glim::timeserver {

using Executor = boost::asio::io_context::executor_type;
// Sockets and timers name the loop's own executor type: no type-erased executor on every call.
using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Executor>;
using Timer = boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                                boost::asio::wait_traits<std::chrono::steady_clock>, Executor>;

class Expirable;

// Connections from the one last active to the one active longest ago.
struct ConnectionList {
    Expirable* newest = nullptr;
    Expirable* oldest = nullptr;
};

// A connection the loop can drop: when its deadline has passed, or to make room for a new one.
class Expirable {
public:
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

    // Closes the connection; the loop no longer counts it.
    virtual void expire() = 0;
    // Waiting for a request of which nothing has come, or lingering after a refusal.
    virtual bool idle() const = 0;

protected:
    Expirable() = default;
    ~Expirable() = default;

private:
    friend class EventLoop;
    ConnectionList* list_ = nullptr;
    Expirable* newer_ = nullptr;
    Expirable* older_ = nullptr;
};

// One event loop, run by one thread, with the connections it serves. A timer per read would cost
// a heap insert and removal per request; instead the loop sweeps its connections a few times per
// timeout and drops those past their deadline.
//
// It holds at most `maxConnections`, so the descriptors never run out under the server's feet.
// A connection marked idle joins the idle list, oldest last; a newcomer at the cap takes the
// place of the oldest one there that is still idle (those that have had a request since move to
// the busy list as they are found), else of the oldest busy one. So nothing is done per request
// but one move between lists.
class EventLoop {
public:
    EventLoop(std::chrono::milliseconds idleTimeout, std::size_t maxConnections);
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    boost::asio::io_context& context() { return context_; }
    Executor executor() { return context_.get_executor(); }

    // Called on the loop's thread only. A connection is counted from add() until remove() or
    // until the loop expires it; marking one that is no longer counted does nothing.
    void add(Expirable& connection);
    void remove(Expirable& connection);
    void markIdle(Expirable& connection);

    bool full() const { return open_ >= maxConnections_; }
    // Expires the connection idle longest, else the oldest busy one; false when there is none.
    bool expireOldest();

    // Runs until stop(); stop() is safe from any thread.
    void run();
    void stop();

private:
    void link(Expirable& connection, ConnectionList& list);
    void unlink(Expirable& connection);
    void sweepSoon();
    void sweep(ConnectionList& list, std::chrono::steady_clock::time_point now);

    // Declared first, so connections that unlink themselves while the context is destroyed find them.
    ConnectionList idle_;
    ConnectionList busy_;
    std::size_t open_ = 0;
    std::size_t maxConnections_ = 1;
    std::chrono::milliseconds interval_;
    boost::asio::io_context context_;
    Timer sweepTimer_;
};

} // namespace glim::timeserver
