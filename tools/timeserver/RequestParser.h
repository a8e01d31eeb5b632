#pragma once

#include <boost/beast/http/basic_parser.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glim::timeserver {

// What the server needs of a request: its method, whether it asks for the root path, and the
// connection semantics (from the parser). Fields and body are looked at and dropped, so a request
// costs no allocation.
//
// Beyond what Beast checks, a request is refused (a parse error) when it is HTTP/1.1 without a
// Host, has more than one Host, or has a Transfer-Encoding other than chunked alone: Beast would
// read such a body as empty and its bytes as the next request.
class RequestParser final : public boost::beast::http::basic_parser<true> {
public:
    enum class Method : std::uint8_t { Get, Head, Other };

    Method method() const { return method_; }
    bool targetIsRoot() const { return targetIsRoot_; }
    int version() const { return version_; }
    // The request line was read: a parse error came later in the request.
    bool hasRequestLine() const { return hasRequestLine_; }
    // An HTTP/1.1 client waits for "100 Continue" before it sends the body.
    bool expectsContinue() const { return expectsContinue_ && version_ >= 11; }

private:
    using error_code = boost::beast::error_code;
    using string_view = boost::beast::string_view;

    void on_request_impl(boost::beast::http::verb method, string_view methodText, string_view target,
                         int version, error_code& ec) override;
    void on_response_impl(int, string_view, int, error_code&) override {}
    void on_field_impl(boost::beast::http::field name, string_view nameText, string_view value,
                       error_code& ec) override;
    void on_header_impl(error_code& ec) override;
    void on_body_init_impl(boost::optional<std::uint64_t> const&, error_code&) override {}
    std::size_t on_body_impl(string_view body, error_code&) override { return body.size(); }
    void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
    std::size_t on_chunk_body_impl(std::uint64_t, string_view body, error_code&) override { return body.size(); }
    void on_finish_impl(error_code&) override {}

    Method method_ = Method::Other;
    bool targetIsRoot_ = false;
    int version_ = 11;
    bool hasRequestLine_ = false;
    bool expectsContinue_ = false;
    int hostFields_ = 0;
};

// "/" itself, or "/" with a query string (a cache-buster some clients add); also either in the
// absolute form a proxy sends ("http://host:port/"), where an empty path is "/".
bool isRootTarget(std::string_view target);

// How many bytes at the start of `bytes` are whole empty lines (CRLF, or a bare LF). A server
// ignores them before a request line, where some clients leave one after a body.
std::size_t emptyLinesAt(std::string_view bytes);

} // namespace glim::timeserver
