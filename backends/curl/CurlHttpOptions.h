#pragma once
// Limits of the HTTP client. Every request has them: a server that never answers, drips its
// reply or sends far too much must end in an error, never hold a request or memory for ever.
#include <chrono>
#include <cstddef>
#include <string>

namespace glim {

struct CurlHttpOptions {
    // Until the connection, TLS included, is up.
    std::chrono::milliseconds connectTimeout{3000};
    // The whole request, from get() to the last byte.
    std::chrono::milliseconds totalTimeout{6000};
    // A body longer than this fails the request; the reply we fetch is a few dozen bytes.
    std::size_t maxBodyBytes = 64 * 1024;
    // The same for the headers of one reply: a server that sends header lines without end
    // must not hold the request until the timeout.
    std::size_t maxHeaderBytes = 64 * 1024;
    // Redirects are followed up to this many times, and only to the scheme the URL started with.
    long maxRedirects = 5;
    // The proxies named by http_proxy / https_proxy / no_proxy, as other programs of the desktop
    // do. Tests turn it off so they reach their loopback server whatever the environment says.
    bool useEnvironmentProxy = true;
    // A file of trusted certificates instead of the system's store; empty for the system's.
    std::string caFile;
    std::string userAgent = "Glimmerhold";
    // The libcurl loaded at the first request: Debian's, on OpenSSL.
    std::string library = "libcurl.so.4";
};

} // namespace glim
