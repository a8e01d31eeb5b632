#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace glim::timeserver {

struct ServerOptions {
    std::string bind = "127.0.0.1";
    std::uint16_t port = 8787;
    unsigned threads = 1;
    // The whole request (header and any body) must arrive within this, counted from the first
    // wait for it; a keep-alive connection that sends nothing for this long is closed too.
    std::chrono::milliseconds idleTimeout{10'000};
    std::size_t headerLimit = 8 * 1024;
    // Requests to a clock carry no body; a small one is read and dropped, a larger one refused.
    std::size_t bodyLimit = 4 * 1024;
    // Open connections at most, across all threads; 0 for what the open-file limit allows.
    std::size_t maxConnections = 0;
};

} // namespace glim::timeserver
