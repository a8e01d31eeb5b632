#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>

namespace glim::timeserver {

// An IPv4 or IPv6 address with a port, as the socket calls take it.
struct Endpoint {
    sockaddr_storage address{};
    socklen_t length = 0;

    std::uint16_t port() const;
    void setPort(std::uint16_t port);
    // "127.0.0.1:8787", or "[::1]:8787" for IPv6.
    std::string describe() const;
};

// A numeric IPv4 or IPv6 address (no host names); nullopt for anything else.
std::optional<Endpoint> parseAddress(const std::string& text, std::uint16_t port = 0);

} // namespace glim::timeserver
