#pragma once
// Limits of the plain http client, the same as the TLS client's: a server that never answers,
// drips its reply or sends far too much ends in an error, never holds a request or memory for ever.
#include <chrono>
#include <cstddef>
#include <string>

namespace glim {

struct PlainHttpOptions {
    // Until the connection is up, the name's lookup included.
    std::chrono::milliseconds connectTimeout{3000};
    // The whole request, redirects included, from get() to the last byte.
    std::chrono::milliseconds totalTimeout{6000};
    // A body longer than this fails the request; the reply we fetch is a few dozen bytes.
    std::size_t maxBodyBytes = 64 * 1024;
    // The same for the status line and headers of one reply.
    std::size_t maxHeaderBytes = 64 * 1024;
    // Redirects are followed up to this many times, and only to other http:// URLs.
    int maxRedirects = 5;
    // The proxies named by http_proxy / no_proxy, as libcurl and other programs of the desktop
    // read them. Tests turn it off so they reach their loopback server whatever the environment says.
    bool useEnvironmentProxy = true;
    std::string userAgent = "Glimmerhold";
};

} // namespace glim
