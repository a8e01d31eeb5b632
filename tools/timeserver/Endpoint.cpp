/*
 * Converts between numeric address text and the socket structures that system calls take.
 * parseAddress fills the storage and its length first and the port last, because the port
 * accessors choose the IPv4 or IPv6 layout by the family already stored. describe goes the other
 * way, from the stored bytes back to text.
 */
#include "tools/timeserver/Endpoint.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

namespace glim::timeserver {

std::optional<Endpoint> parseAddress(const std::string& text, std::uint16_t port) {
    // Numeric only: no name is looked up. getaddrinfo, unlike inet_pton, takes an IPv6 scope
    // ("fe80::1%eth0").
    // getaddrinfo also reads the old short forms of IPv4 ("1.2.3"); only the dotted four are an address.
    in_addr v4{};
    // Text with a colon skips this check and is left to getaddrinfo. v4 is only scratch: the
    // address kept is the one getaddrinfo returns.
    if (text.find(':') == std::string::npos && ::inet_pton(AF_INET, text.c_str(), &v4) != 1) return std::nullopt;
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (text.empty() || ::getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0) return std::nullopt;
    Endpoint endpoint;
    const bool usable = found && (found->ai_family == AF_INET || found->ai_family == AF_INET6) &&
                        found->ai_addrlen <= sizeof endpoint.address;
    if (usable) {
        // Copied out before freeaddrinfo, which releases the memory ai_addr points into.
        std::memcpy(&endpoint.address, found->ai_addr, found->ai_addrlen);
        endpoint.length = found->ai_addrlen;
    }
    ::freeaddrinfo(found);
    if (!usable) return std::nullopt;
    endpoint.setPort(port);
    return endpoint;
}

std::uint16_t Endpoint::port() const {
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    // A default Endpoint has family zero, so it is read as IPv4 and gives port 0.
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

void Endpoint::setPort(std::uint16_t port) {
    if (address.ss_family == AF_INET6) {
        reinterpret_cast<sockaddr_in6*>(&address)->sin6_port = htons(port);
    } else {
        reinterpret_cast<sockaddr_in*>(&address)->sin_port = htons(port);
    }
}

std::string Endpoint::describe() const {
    char host[NI_MAXHOST] = {};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, nullptr, 0,
                      NI_NUMERICHOST) != 0) {
        return "?:" + std::to_string(port());
    }
    // The brackets keep the port's colon apart from those inside the IPv6 address.
    if (address.ss_family == AF_INET6) return "[" + std::string(host) + "]:" + std::to_string(port());
    return std::string(host) + ":" + std::to_string(port());
}

} // namespace glim::timeserver
