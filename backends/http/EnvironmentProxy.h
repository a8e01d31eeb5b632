#pragma once
// The proxy a plain http request goes through, read from the environment as libcurl reads it,
// so the game behaves on a desktop behind a proxy as it did on libcurl: http_proxy, else
// all_proxy or ALL_PROXY; none for a host that no_proxy or NO_PROXY names. HTTP_PROXY in capitals
// is not read, as libcurl does not: a CGI program gets it from a request's Proxy header.
#include <functional>
#include <optional>
#include <string>

#include "backends/http/HttpUrl.h"
#include "common/Result.h"

namespace glim {

// An environment variable's value, or nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The proxy for a request to `url`, nothing for a direct connection, or why the proxy named
// cannot be used (then the request fails: going around a proxy the user set is not ours to do).
Result<std::optional<HttpUrl>> environmentProxyFor(const HttpUrl& url, const EnvironmentReader& environment);

} // namespace glim
