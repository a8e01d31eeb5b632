#pragma once
// An http:// URL taken apart for one request: where to connect and what to ask for. Only what
// can go into a request line and a Host header unchanged is accepted, so no URL, and no
// redirect's Location, can add a header or a second request.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace glim {

struct HttpUrl {
    // A name or an address; an IPv6 address without its brackets.
    std::string host;
    std::uint16_t port = 80;
    // The path and query, never empty; the fragment is dropped.
    std::string target = "/";

    // The Host header's value: the host, bracketed when IPv6, and the port when not 80.
    [[nodiscard]] std::string hostHeader() const;
    // The URL again, for messages and for resolving a relative redirect.
    [[nodiscard]] std::string text() const;
};

// The URL's scheme in lower case, or empty when the text has none.
std::string schemeOfUrl(std::string_view url);

// An http:// URL, or the reason it is none: "only http and https URLs are fetched, not ftp" for
// another scheme, "https URLs are fetched over TLS" for https, "not a usable URL" otherwise.
Result<HttpUrl> parseHttpUrl(std::string_view url);

// Where a redirect's Location leads from `from`: absolute, scheme-relative, absolute path or
// relative path. "a redirect to another scheme was not followed" when it leaves http://.
Result<HttpUrl> redirectTarget(const HttpUrl& from, std::string_view location);

} // namespace glim
