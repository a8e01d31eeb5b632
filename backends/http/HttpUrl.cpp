/*
 * Turns URL text into the host, port and target of a plain http request, and builds text back from
 * them. parseHttpUrl checks the whole text first, then cuts it into scheme, authority and target,
 * leaving host and port to parseAuthority. redirectTarget makes an absolute URL out of a Location
 * and passes it through parseHttpUrl, so a redirect meets the same checks as a first URL. No state
 * is kept between calls.
 */
#include "backends/http/HttpUrl.h"

#include <cctype>

namespace glim {

namespace {

const char* const kUnusable = "not a usable URL";

bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// Spaces and control bytes would end the request line or start another header; bytes past
// ASCII are not sent unencoded.
bool sendable(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    return true;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
}

bool isAddress6Char(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.'; }

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "host", "host:port", "[v6]" or "[v6]:port" into the URL; false when it is none of them.
bool parseAuthority(std::string_view authority, HttpUrl& url) {
    std::string_view host;
    std::string_view rest;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
        // The colon is required because "[abc]" would otherwise pass as an address: its letters
        // are all hex digits.
        if (host.empty() || host.find(':') == std::string_view::npos) return false;
        for (const char c : host) {
            if (!isAddress6Char(c)) return false;
        }
    } else {
        // Splitting at the first colon refuses an IPv6 address without brackets: "::1" leaves an
        // empty host, and "fe80::1" leaves ":1" where the port's digits belong.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
        if (host.empty()) return false;
        for (const char c : host) {
            if (!isNameChar(c)) return false;
        }
    }
    url.host = lower(host);
    url.port = 80;
    if (rest.empty()) return true;
    if (rest.front() != ':') return false;
    const std::string_view digits = rest.substr(1);
    // "host:" is the default port, as browsers and libcurl read it.
    if (digits.empty()) return true;
    // Five digits reach 99999 at most, so the sum below cannot overflow; the range is tested
    // before the cast, which would turn 65536 into 0.
    if (digits.size() > 5) return false;
    unsigned port = 0;
    for (const char c : digits) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
        port = port * 10 + static_cast<unsigned>(c - '0');
    }
    if (port == 0 || port > 65535) return false;
    url.port = static_cast<std::uint16_t>(port);
    return true;
}

} // namespace

std::string HttpUrl::hostHeader() const {
    // A colon can only mean IPv6, since parseAuthority lets none into a name. redirectTarget
    // parses this text again and needs the brackets to tell address from port.
    std::string header = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != 80) header += ":" + std::to_string(port);
    return header;
}

std::string HttpUrl::text() const { return "http://" + hostHeader() + target; }

std::string schemeOfUrl(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return {};
    // A relative Location may hold a colon further on: "/a:b" fails here on its first character,
    // and "a/b:c" fails below on the slash.
    if (std::isalpha(static_cast<unsigned char>(url.front())) == 0) return {};
    for (const char c : url.substr(0, colon)) {
        if (!isSchemeChar(c)) return {};
    }
    return lower(url.substr(0, colon));
}

Result<HttpUrl> parseHttpUrl(std::string_view text) {
    const std::string scheme = schemeOfUrl(text);
    if (scheme.empty() || !sendable(text)) return fail(kUnusable);
    if (scheme == "https") return fail("https URLs are fetched over TLS, not by the plain http client");
    if (scheme != "http") return fail("only http and https URLs are fetched, not " + scheme);
    std::string_view rest = text.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return fail(kUnusable);
    rest.remove_prefix(2);
    // The fragment goes first, so that a slash or question mark inside it is not taken for the
    // start of the path: "h#/x" leaves just "h".
    rest = rest.substr(0, rest.find('#'));
    const auto pathStart = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, pathStart);
    // Credentials in a URL would be sent in clear over plain http.
    if (authority.find('@') != std::string_view::npos) return fail("a URL with a user name or password is not fetched");
    HttpUrl url;
    if (!parseAuthority(authority, url)) return fail(kUnusable);
    if (pathStart != std::string_view::npos) {
        const std::string_view target = rest.substr(pathStart);
        url.target = target.front() == '?' ? "/" + std::string(target) : std::string(target);
    }
    return url;
}

Result<HttpUrl> redirectTarget(const HttpUrl& from, std::string_view location) {
    if (location.empty()) return fail("the server redirected without saying where to");
    const std::string scheme = schemeOfUrl(location);
    if (!scheme.empty()) {
        if (scheme != "http") return fail("a redirect to another scheme was not followed");
        return parseHttpUrl(location);
    }
    // Tested before the single slash below, which would otherwise take "//other/x" for a path on
    // the current host.
    if (location.substr(0, 2) == "//") return parseHttpUrl("http:" + std::string(location));
    const std::string origin = "http://" + from.hostHeader();
    if (location.front() == '/') return parseHttpUrl(origin + std::string(location));
    // Relative to the current path's folder, or to the path itself for a new query.
    const std::string path = from.target.substr(0, from.target.find('?'));
    if (location.front() == '?') return parseHttpUrl(origin + path + std::string(location));
    // The target begins with a slash, so rfind finds one: from "/a/b?x=1" the path is "/a/b", its
    // folder "/a/", and the Location "c" leads to "/a/c".
    return parseHttpUrl(origin + path.substr(0, path.rfind('/') + 1) + std::string(location));
}

} // namespace glim
