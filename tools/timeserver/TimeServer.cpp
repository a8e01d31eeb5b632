#include "tools/timeserver/TimeServer.h"

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "tools/timeserver/ConnectionCap.h"

namespace glim::timeserver {

namespace {

// The cap is shared out between the loops, which keep their connections apart; a loop with no
// share would drop every client it took, so there are no more loops than connections.
ServerOptions withConnectionCap(ServerOptions options) {
    options.threads = std::max(options.threads, 1u);
    options.maxConnections = connectionCap(options.maxConnections, options.threads, openFileLimit());
    options.threads = static_cast<unsigned>(std::min<std::size_t>(options.threads, options.maxConnections));
    return options;
}

// SIGINT and SIGTERM held back in every thread, and read from a descriptor by the first loop.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        // Threads started later inherit the mask.
        pthread_sigmask(SIG_BLOCK, &set_, &before_);
        fd_ = ::signalfd(-1, &set_, SFD_NONBLOCK | SFD_CLOEXEC);
        if (fd_ < 0) {
            const int error = errno;
            pthread_sigmask(SIG_SETMASK, &before_, nullptr);
            throw std::system_error(error, std::system_category(), "signalfd");
        }
    }
    ~StopSignals() {
        ::close(fd_);
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int fd() const { return fd_; }
    void drain() const {
        signalfd_siginfo info{};
        while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
    }

private:
    sigset_t set_{};
    sigset_t before_{};
    int fd_ = -1;
};

} // namespace

TimeServer::TimeServer(ServerOptions options) : options_(withConnectionCap(std::move(options))) {
    auto endpoint = parseAddress(options_.bind, options_.port);
    if (!endpoint) throw std::system_error(std::make_error_code(std::errc::invalid_argument));
    const std::size_t share = options_.maxConnections / options_.threads;
    const std::size_t left = options_.maxConnections % options_.threads;
    for (unsigned i = 0; i < options_.threads; ++i) {
        auto listener = std::make_unique<Listener>(*endpoint, i > 0);
        // With port 0 the first bind picks the port; the others join it.
        if (i == 0) endpoint = endpoint_ = listener->endpoint();
        loops_.push_back(std::make_unique<EventLoop>(std::move(listener), options_, share + (i < left ? 1 : 0)));
    }
}

TimeServer::~TimeServer() = default;

void TimeServer::run() {
    const StopSignals signals;
    loops_.front()->watch(signals.fd(), [this, &signals] {
        signals.drain();
        stop();
    });
    if (stopping_) stop();
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < loops_.size(); ++i) threads.emplace_back([loop = loops_[i].get()] { loop->run(); });
    loops_.front()->run();
    for (auto& thread : threads) thread.join();
}

void TimeServer::stop() {
    stopping_ = true;
    for (auto& loop : loops_) loop->stop();
}

} // namespace glim::timeserver
