/*
 * Judges a reply's first bytes and puts read failures into words. HttpExchange calls
 * beginsLikeHttp while the opening bytes arrive, and readProblem once the socket or the parser
 * reports an error. Neither keeps state.
 */
#include "backends/http/ReplyProblems.h"

#include <boost/asio/error.hpp>
#include <boost/beast/http/error.hpp>

#include <cctype>

namespace glim {

const char* const kNotHttp = "the server's reply is not HTTP: it does not begin with an HTTP status line";

bool beginsLikeHttp(std::string_view received) {
    // Each 'd' stands for one digit. Too few bytes still pass if they fit so far: "HT" is
    // accepted, "HTM" is refused at its third byte.
    constexpr std::string_view kShape = "HTTP/d.d ";
    for (std::size_t i = 0; i < received.size() && i < kShape.size(); ++i) {
        const bool fits = kShape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(received[i])) != 0
                                           : received[i] == kShape[i];
        if (!fits) return false;
    }
    return true;
}

std::string readProblem(const boost::system::error_code& error, bool headerSeen, bool received,
                        const PlainHttpOptions& options) {
    namespace http = boost::beast::http;
    if (error == http::error::body_limit) {
        return "the reply is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    }
    if (error == http::error::header_limit) {
        return "the reply's headers are larger than " + std::to_string(options.maxHeaderBytes) + " bytes";
    }
    // Must come before the next test, which also matches eof and would speak of a reply cut short
    // when no byte had come.
    if (error == http::error::end_of_stream || (error == boost::asio::error::eof && !received)) {
        return "the server closed the connection without replying";
    }
    if (error == http::error::partial_message || error == boost::asio::error::eof) {
        return headerSeen ? "the server closed the connection before the whole reply had come"
                          : "the server closed the connection in the middle of the reply's headers";
    }
    if (!headerSeen && (error == http::error::bad_version || error == http::error::bad_status ||
                        error == http::error::bad_reason)) {
        return kNotHttp;
    }
    // bad_field serves only to reach Beast's HTTP error category: an error in it comes from
    // parsing, others from the connection.
    if (error.category() == http::make_error_code(http::error::bad_field).category()) {
        return "the server's reply is not valid HTTP: " + error.message();
    }
    return "the connection was lost while reading the reply: " + error.message();
}

} // namespace glim
