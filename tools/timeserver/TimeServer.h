#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "tools/timeserver/Endpoint.h"
#include "tools/timeserver/EventLoop.h"
#include "tools/timeserver/ServerOptions.h"

namespace glim::timeserver {

// One event loop per thread, each with its own listening socket on the shared port. A connection
// stays on the loop that accepted it, so no two threads ever touch one and nothing is locked.
class TimeServer {
public:
    // Binds and listens; throws std::system_error when the address cannot be used.
    explicit TimeServer(ServerOptions options);
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;
    ~TimeServer();

    // The bound address, with the port the system picked for port 0.
    const Endpoint& endpoint() const { return endpoint_; }
    // Connections held at most, within the open-file limit.
    std::size_t maxConnections() const { return options_.maxConnections; }

    // Serves until SIGINT, SIGTERM or stop(); returns once every thread has finished.
    void run();
    // Safe from any thread.
    void stop();

private:
    // The loops keep a reference to the options, so they come first.
    ServerOptions options_;
    Endpoint endpoint_;
    std::vector<std::unique_ptr<EventLoop>> loops_;
    std::atomic<bool> stopping_{false};
};

} // namespace glim::timeserver
