#pragma once
// Limits every HTTP client of the game keeps, plain or TLS: a server that never answers, drips
// its reply or sends far too much ends in an error, never holds a request or memory for ever.
#include <chrono>
#include <cstddef>
#include <string>

namespace glim {

struct HttpLimits {
    // Until the connection is up, the name's lookup (and TLS, where there is one) included.
    std::chrono::milliseconds connectTimeout{3000};
    // The whole request, redirects included, from get() to the last byte.
    std::chrono::milliseconds totalTimeout{6000};
    // A body longer than this fails the request; the reply we fetch is a few dozen bytes.
    std::size_t maxBodyBytes = 64 * 1024;
    // The same for the status line and headers of one reply: a server that sends header lines
    // without end must not hold the request until the timeout.
    std::size_t maxHeaderBytes = 64 * 1024;
    // Redirects are followed up to this many times, and only to the scheme the URL started with.
    int maxRedirects = 5;
    // The proxies named by http_proxy / https_proxy / no_proxy, as libcurl and other programs of
    // the desktop read them. Tests turn it off so they reach their loopback server whatever the
    // environment says.
    bool useEnvironmentProxy = true;
    std::string userAgent = "Glimmerhold";
};

} // namespace glim
