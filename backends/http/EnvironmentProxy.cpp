#include "backends/http/EnvironmentProxy.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace glim {

namespace {

struct Setting {
    const char* name = nullptr;
    const char* value = nullptr;
};

Setting firstSet(const EnvironmentReader& environment, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') return {name, value};
    }
    return {};
}

// Whether the URL's authority ends in a port of its own.
bool hasPort(std::string_view url) {
    const auto start = url.find("://") + 3;
    const std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    const auto colon = authority.rfind(':');
    return colon != std::string_view::npos && (authority.find(']') == std::string_view::npos || colon > authority.rfind(']'));
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
    return text;
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// no_proxy's entries, split at commas and blanks: "*" is every host; a name is that host and
// every host under it; a leading dot changes nothing; an address is that address.
bool bypassed(const std::string& host, std::string_view list) {
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t end = std::min(list.find_first_of(", \t", at), list.size());
        std::string_view entry = trimmed(list.substr(at, end - at));
        at = end + 1;
        if (entry.empty()) continue;
        if (entry == "*") return true;
        if (entry.front() == '.') entry.remove_prefix(1);
        if (entry.size() > 2 && entry.front() == '[' && entry.back() == ']') entry = entry.substr(1, entry.size() - 2);
        if (sameText(host, entry)) return true;
        if (host.size() > entry.size() && host[host.size() - entry.size() - 1] == '.' &&
            sameText(std::string_view(host).substr(host.size() - entry.size()), entry)) {
            return true;
        }
    }
    return false;
}

} // namespace

Result<std::optional<HttpUrl>> environmentProxyFor(const HttpUrl& url, const EnvironmentReader& environment) {
    const Setting named = firstSet(environment, {"http_proxy", "all_proxy", "ALL_PROXY"});
    if (named.value == nullptr) return std::optional<HttpUrl>();
    if (const Setting list = firstSet(environment, {"no_proxy", "NO_PROXY"});
        list.value != nullptr && bypassed(url.host, list.value)) {
        return std::optional<HttpUrl>();
    }
    std::string text(trimmed(named.value));
    // "proxy:3128" is an http proxy, as libcurl reads it.
    if (text.find("://") == std::string::npos) text = "http://" + text;
    auto proxy = parseHttpUrl(text);
    if (!proxy) {
        const std::string reason = schemeOfUrl(text) != "http" ? "only an http:// proxy is used for plain http"
                                                               : proxy.error();
        // The variable's name, not its value: a proxy URL may hold a password.
        return fail(std::string("the proxy in ") + named.name + " cannot be used: " + reason);
    }
    // A proxy URL's default port is libcurl's, not http's.
    if (!hasPort(text)) proxy.value().port = 1080;
    return std::optional<HttpUrl>(std::move(proxy).value());
}

} // namespace glim
