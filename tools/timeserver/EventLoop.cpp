#include "tools/timeserver/EventLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "tools/timeserver/HttpSession.h"

namespace glim::timeserver {

namespace {

// Sweeping four times per timeout drops a client at most a quarter late; no more often than
// every 10 ms, no less than every second.
std::chrono::milliseconds sweepInterval(std::chrono::milliseconds idleTimeout) {
    return std::clamp(idleTimeout / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
}

// A burst of new connections (a load balancer's pool refilling, a benchmark's start) is taken
// at once, up to a full backlog, rather than one per trip through the loop, where each trip also
// serves every ready connection: the first requests of a storm would queue behind busy ones.
constexpr int kAcceptBatch = 4096;
constexpr int kEventsPerWait = 512;
// Requests are a few hundred bytes; a read this big takes a pipelined burst at once.
constexpr std::size_t kReadBuffer = 64 * 1024;
constexpr std::size_t kSpareSessions = 4096;
constexpr std::chrono::seconds kSayEvery{10};
constexpr std::chrono::milliseconds kAcceptRetry{50};
// While work comes closer together than this, the loop polls a while after a turn with work
// before it sleeps. A client's bytes that find the loop asleep wake it through the scheduler (on a
// virtual machine an interrupt to another core) at the client's cost, in the client's own system
// call; polled, they cost it nothing more. Work that comes further apart would mostly be waited
// for in vain, so then, and when idle, the loop sleeps at once.
constexpr std::chrono::microseconds kSpin{300};
// The poll lasts at most this many times the turn's own work, so polling never costs more than
// a few times what serving does, however the requests are spaced.
constexpr int kSpinPerWork = 4;
// The gap between turns with work, averaged over about the last eight; a long pause counts as
// this much, so a burst after it soon polls again.
constexpr std::chrono::microseconds kLongestGap{10'000};

int checked(int fd) {
    if (fd < 0) throw std::system_error(errno, std::system_category());
    return fd;
}

} // namespace

EventLoop::EventLoop(std::unique_ptr<Listener> listener, const ServerOptions& options, std::size_t maxConnections)
    : listener_(std::move(listener)),
      options_(options),
      maxConnections_(std::max<std::size_t>(maxConnections, 1)),
      interval_(sweepInterval(options.idleTimeout)),
      readBuffer_(kReadBuffer) {
    epoll_ = checked(::epoll_create1(EPOLL_CLOEXEC));
    wake_ = checked(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    epoll_event wake{EPOLLIN, {.ptr = &wake_}};
    // The listener is level-triggered: a batch that stops short of the backlog's end is taken up
    // again on the next turn.
    epoll_event listen{EPOLLIN, {.ptr = listener_.get()}};
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wake) != 0 ||
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_->fd(), &listen) != 0) {
        const int error = errno;
        ::close(wake_);
        ::close(epoll_);
        throw std::system_error(error, std::system_category());
    }
}

EventLoop::~EventLoop() {
    // Open connections are dropped: a time reply is not worth waiting for.
    for (ConnectionList* list : {&idle_, &busy_}) {
        while (Expirable* connection = list->oldest) {
            remove(*connection);
            connection->expire();
        }
    }
    for (HttpSession* session : retired_) delete session;
    for (HttpSession* session : spare_) delete session;
    ::close(wake_);
    ::close(epoll_);
}

void EventLoop::watch(int fd, std::function<void()> onReadable) {
    onWatched_ = std::move(onReadable);
    watched_ = fd;
    epoll_event event{EPOLLIN, {.ptr = &watched_}};
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) throw std::system_error(errno, std::system_category());
}

void EventLoop::stop() {
    stopping_.store(true);
    const std::uint64_t one = 1;
    // A full counter already wakes the loop, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

int EventLoop::waitMilliseconds() const {
    if (!readLater_.empty() || now_ < spinUntil_) return 0;
    Clock::time_point next = nextSweep_;
    if (acceptAgainAt_) next = std::min(next, *acceptAgainAt_);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

void EventLoop::run() {
    std::array<epoll_event, kEventsPerWait> events{};
    std::vector<HttpSession*> reading;
    now_ = Clock::now();
    nextSweep_ = now_ + interval_;
    while (!stopping_.load(std::memory_order_relaxed)) {
        const int n = ::epoll_wait(epoll_, events.data(), kEventsPerWait, waitMilliseconds());
        now_ = Clock::now();
        if (n < 0 && errno != EINTR) throw std::system_error(errno, std::system_category(), "epoll_wait");
        const Clock::time_point turnStart = now_;
        if (n > 0) {
            const auto gap = std::min<Clock::duration>(now_ - lastWork_, kLongestGap);
            lastWork_ = now_;
            averageGap_ += (gap - averageGap_) / 8;
        }
        for (int i = 0; i < n; ++i) {
            void* const tag = events[static_cast<std::size_t>(i)].data.ptr;
            if (tag == listener_.get()) {
                acceptAll();
            } else if (tag == &watched_) {
                onWatched_();
            } else if (tag != &wake_) {
                static_cast<HttpSession*>(tag)->onEvents(events[static_cast<std::size_t>(i)].events);
            }
        }
        flushAll();
        if (!readLater_.empty()) {
            reading.swap(readLater_);
            for (HttpSession* session : reading) session->readMore();
            reading.clear();
            flushAll();
        }
        if (acceptAgainAt_ && now_ >= *acceptAgainAt_) pauseAccepting(false);
        if (now_ >= nextSweep_) {
            sweep(idle_);
            sweep(busy_);
            nextSweep_ = now_ + interval_;
        }
        endTurn();
        if (n > 0) {
            const Clock::duration work = Clock::now() - turnStart;
            spinUntil_ = averageGap_ < kSpin ? turnStart + std::min<Clock::duration>(kSpin, work * kSpinPerWork) : now_;
        }
    }
}

void EventLoop::endTurn() {
    if (retired_.empty()) return;
    // A closed session may still wait for its next read; it is forgotten before its memory is reused.
    std::erase_if(readLater_, [](const HttpSession* session) { return !session->open(); });
    for (HttpSession* session : retired_) {
        if (spare_.size() < kSpareSessions) {
            spare_.push_back(session);
        } else {
            delete session;
        }
    }
    retired_.clear();
}

void EventLoop::acceptAll() {
    for (int i = 0; i < kAcceptBatch; ++i) {
        const int fd = ::accept4(listener_->fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            take(fd);
            continue;
        }
        const int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK) return;
        // A client that gave up while it waited in the backlog.
        if (error == EINTR || error == ECONNABORTED) continue;
        // Out of descriptors (the limit was lowered, or others use them): the connection idle
        // longest makes room, as at the cap.
        const bool madeRoom = (error == EMFILE || error == ENFILE) && expireOldest();
        sayAcceptFailed(error, madeRoom);
        if (madeRoom) continue;
        // Accepting again at once would spin: wait a little.
        return pauseAccepting(true);
    }
}

void EventLoop::sayAcceptFailed(int error, bool madeRoom) {
    // While clients come and go this happens again and again, so it is said at most every few seconds.
    if (lastSaid_ && now_ - *lastSaid_ < kSayEvery) return;
    std::fprintf(stderr, "glimmer-timeserver: accept failed: %s%s\n", std::strerror(error),
                 madeRoom ? "; closing the connections idle longest to take new ones" : "");
    lastSaid_ = now_;
}

void EventLoop::pauseAccepting(bool pause) {
    epoll_event listen{EPOLLIN, {.ptr = listener_.get()}};
    ::epoll_ctl(epoll_, pause ? EPOLL_CTL_DEL : EPOLL_CTL_ADD, listener_->fd(), &listen);
    acceptAgainAt_.reset();
    if (pause) acceptAgainAt_ = now_ + kAcceptRetry;
}

void EventLoop::take(int fd) {
    // At the cap the connection idle longest goes: this one is about to ask for something.
    if (full()) expireOldest();
    HttpSession* session = nullptr;
    if (spare_.empty()) {
        session = new HttpSession(*this);
    } else {
        session = spare_.back();
        spare_.pop_back();
    }
    // Edge-triggered and registered once: a connection costs no further epoll call unless a
    // reply does not fit into its socket.
    epoll_event event{EPOLLIN | EPOLLRDHUP | EPOLLET, {.ptr = session}};
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
        ::close(fd);
        spare_.push_back(session);
        return;
    }
    session->start(fd);
}

bool EventLoop::watchWritable(int fd, HttpSession& session, bool on) {
    epoll_event event{EPOLLIN | EPOLLRDHUP | EPOLLET | (on ? EPOLLOUT : 0u), {.ptr = &session}};
    return ::epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event) == 0;
}

void EventLoop::flushLater(HttpSession& session) {
    flushLater_.push_back(&session);
}

void EventLoop::flushAll() {
    // Flushing may queue nothing new: a session only queues while it reads.
    for (HttpSession* session : flushLater_) session->flushQueued();
    flushLater_.clear();
}

void EventLoop::readLater(HttpSession& session) {
    readLater_.push_back(&session);
}

void EventLoop::retire(HttpSession& session) {
    retired_.push_back(&session);
}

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

void EventLoop::sweep(ConnectionList& list) {
    // expire() closes the connection and frees it only at the end of the turn, so only the
    // expired one leaves the list during the walk.
    for (Expirable* c = list.newest; c;) {
        Expirable* const next = c->older_;
        if (c->deadline <= now_) {
            c->deadline = Clock::time_point::max();
            remove(*c);
            c->expire();
        }
        c = next;
    }
}

} // namespace glim::timeserver
