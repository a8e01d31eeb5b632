#pragma once

#include "tools/timeserver/Endpoint.h"

namespace glim::timeserver {

// A listening socket, non-blocking, on the shared port (SO_REUSEPORT): each loop has its own, the
// kernel spreads new connections over them, and a loop accepts its own without waking the others.
class Listener {
public:
    // Binds and listens; throws std::system_error when the address cannot be used. The first
    // listener of a port has `joinsPort` false, the others true.
    Listener(const Endpoint& endpoint, bool joinsPort);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int fd() const { return fd_; }
    // The bound address, with the port the system picked for port 0.
    Endpoint endpoint() const;

private:
    int fd_ = -1;
};

} // namespace glim::timeserver
