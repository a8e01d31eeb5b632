/*
 * Picks out of a request the few facts a reply depends on, and refuses some headers that Beast
 * lets through. Beast calls the hooks while it parses: the request line first, then each field,
 * then once at the end of the header. They fill the members that the accessors read, and an error
 * code set in one of them stops the parse. The two free functions work on plain bytes and need no
 * parser.
 */
#include "tools/timeserver/RequestParser.h"

#include <boost/beast/http/error.hpp>
#include <boost/beast/http/field.hpp>

namespace glim::timeserver {

namespace http = boost::beast::http;

namespace {

// Field values and URI schemes are ASCII and compared without case.
bool sameLetters(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string_view view(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

} // namespace

bool isRootTarget(std::string_view target) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (sameLetters(target.substr(0, scheme.size()), scheme)) {
            // The authority holds no '/' or '?', so the path starts at the first of them.
            const std::size_t path = target.find_first_of("/?", scheme.size());
            if (path == std::string_view::npos || target[path] == '?') return true;
            target.remove_prefix(path);
            break;
        }
    }
    return target == "/" || target.starts_with("/?");
}

// A lone "\r" at the end is left uncounted, as its "\n" may still come: "\r\n\nGET" gives 3,
// "\r\n\r" gives 2.
std::size_t emptyLinesAt(std::string_view bytes) {
    std::size_t n = 0;
    while (true) {
        if (bytes.substr(n, 2) == "\r\n") {
            n += 2;
        } else if (bytes.substr(n, 1) == "\n") {
            n += 1;
        } else {
            return n;
        }
    }
}

void RequestParser::on_request_impl(http::verb method, string_view, string_view target, int version, error_code&) {
    method_ = method == http::verb::get ? Method::Get : method == http::verb::head ? Method::Head : Method::Other;
    targetIsRoot_ = isRootTarget(view(target));
    version_ = version;
    hasRequestLine_ = true;
}

void RequestParser::on_field_impl(http::field name, string_view, string_view value, error_code& ec) {
    switch (name) {
    case http::field::host: ++hostFields_; break;
    case http::field::transfer_encoding:
        // Chunked alone; Beast itself refuses a second Transfer-Encoding line after it.
        if (!sameLetters(view(value), "chunked")) ec = http::error::bad_transfer_encoding;
        break;
    case http::field::expect: expectsContinue_ = sameLetters(view(value), "100-continue"); break;
    default: break;
    }
}

void RequestParser::on_header_impl(error_code& ec) {
    // A missing Host shows only once the header has ended; version_ is 10 for HTTP/1.0, which may
    // leave it out.
    if (hostFields_ > 1 || (version_ >= 11 && hostFields_ == 0)) ec = http::error::bad_value;
}

} // namespace glim::timeserver
