#pragma once
// The TLS client: the limits every client keeps, the certificates it trusts and the libcurl it loads.
#include <string>

#include "platform/HttpLimits.h"

namespace glim {

struct CurlHttpOptions : HttpLimits {
    // A file of trusted certificates instead of the system's store; empty for the system's.
    std::string caFile;
    // The libcurl loaded at the first request: Debian's, on OpenSSL.
    std::string library = "libcurl.so.4";
};

} // namespace glim
