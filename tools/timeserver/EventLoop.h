#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/timeserver/Listener.h"
#include "tools/timeserver/ServerOptions.h"

namespace glim::timeserver {

using Clock = std::chrono::steady_clock;

class Expirable;

// Connections from the one last active to the one active longest ago.
struct ConnectionList {
    Expirable* newest = nullptr;
    Expirable* oldest = nullptr;
};

// A connection the loop can drop: when its deadline has passed, or to make room for a new one.
class Expirable {
public:
    Clock::time_point deadline = Clock::time_point::max();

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

class HttpSession;

// One event loop on epoll, run by one thread, with its own listening socket and the connections it
// accepted: no two threads ever touch one connection and nothing is locked. A timer per read
// would cost a heap insert and removal per request; instead the loop sweeps its connections a few
// times per timeout and drops those past their deadline.
//
// It holds at most `maxConnections`, so the descriptors never run out under the server's feet.
// A connection marked idle joins the idle list, oldest last; a newcomer at the cap takes the
// place of the oldest one there that is still idle (those that have had a request since move to
// the busy list as they are found), else of the oldest busy one. So nothing is done per request
// but one move between lists.
class EventLoop {
public:
    // Throws std::system_error when epoll or its wake-up descriptor cannot be made.
    EventLoop(std::unique_ptr<Listener> listener, const ServerOptions& options, std::size_t maxConnections);
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    // Closes every connection it still holds.
    ~EventLoop();

    const Listener& listener() const { return *listener_; }
    const ServerOptions& options() const { return options_; }

    // Runs until stop(); stop() is safe from any thread, also before run().
    void run();
    void stop();
    // Also watches `fd` (a signalfd) and calls `onReadable` on this loop's thread when it is readable.
    void watch(int fd, std::function<void()> onReadable);

    // The rest is for the loop's own connections, on its thread.
    // When the loop last woke: deadlines need no finer clock.
    Clock::time_point now() const { return now_; }
    // Scratch space every connection reads into; what it does not take at once it copies.
    std::span<char> readBuffer() { return readBuffer_; }
    // A connection is counted from add() until remove() or until the loop expires it; marking
    // one that is no longer counted does nothing.
    void add(Expirable& connection);
    void remove(Expirable& connection);
    void markIdle(Expirable& connection);
    // The connection had more to read than one turn takes: it goes on after the others.
    void readLater(HttpSession& session);
    // The session's replies go out once the turn's events are read, in one burst.
    void flushLater(HttpSession& session);
    // Asks for a wake-up when `fd` can take more bytes (level-triggered, until settled).
    bool watchWritable(int fd, HttpSession& session, bool on);
    // Frees the closed session once nothing of this turn can still point at it.
    void retire(HttpSession& session);

    bool full() const { return open_ >= maxConnections_; }
    // Expires the connection idle longest, else the oldest busy one; false when there is none.
    bool expireOldest();

private:
    void acceptAll();
    void take(int fd);
    void pauseAccepting(bool pause);
    void sayAcceptFailed(int error, bool madeRoom);
    void link(Expirable& connection, ConnectionList& list);
    void unlink(Expirable& connection);
    void sweep(ConnectionList& list);
    int waitMilliseconds() const;
    void endTurn();
    void flushAll();

    std::unique_ptr<Listener> listener_;
    const ServerOptions& options_;
    // Declared before the sessions' storage, which unlinks from them.
    ConnectionList idle_;
    ConnectionList busy_;
    std::size_t open_ = 0;
    std::size_t maxConnections_ = 1;
    std::chrono::milliseconds interval_;
    int epoll_ = -1;
    int wake_ = -1;
    int watched_ = -1;
    std::function<void()> onWatched_;
    std::atomic<bool> stopping_{false};
    Clock::time_point now_;
    Clock::time_point nextSweep_;
    Clock::time_point spinUntil_;
    Clock::time_point lastWork_;
    Clock::duration averageGap_ = std::chrono::milliseconds(10);
    std::optional<Clock::time_point> acceptAgainAt_;
    std::optional<Clock::time_point> lastSaid_;
    std::vector<char> readBuffer_;
    std::vector<HttpSession*> readLater_;
    std::vector<HttpSession*> flushLater_;
    std::vector<HttpSession*> retired_;
    // Sessions kept for reuse, with their buffers' capacity.
    std::vector<HttpSession*> spare_;
};

} // namespace glim::timeserver
