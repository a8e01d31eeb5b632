#pragma once

#include <boost/asio/basic_signal_set.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <memory>
#include <vector>

#include "tools/timeserver/EventLoop.h"
#include "tools/timeserver/Listener.h"
#include "tools/timeserver/ServerOptions.h"

namespace glim::timeserver {

// One event loop per thread, each with its own listening socket on the shared port. A connection
// stays on the loop that accepted it, so no two threads ever touch one and nothing is locked.
class TimeServer {
public:
    // Binds and listens; throws boost::system::system_error when the address cannot be used.
    explicit TimeServer(ServerOptions options);
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;
    ~TimeServer();

    // The bound address, with the port the system picked for port 0.
    boost::asio::ip::tcp::endpoint endpoint() const;
    // Connections held at most, within the open-file limit.
    std::size_t maxConnections() const { return options_.maxConnections; }

    // Serves until SIGINT, SIGTERM or stop(); returns once every thread has finished.
    void run();
    // Safe from any thread.
    void stop();

private:
    ServerOptions options_;
    // Listeners and the signal set live on the loops, so they are declared after them.
    std::vector<std::unique_ptr<EventLoop>> loops_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    boost::asio::basic_signal_set<Executor> signals_;
    std::atomic<bool> stopping_{false};
};

} // namespace glim::timeserver
