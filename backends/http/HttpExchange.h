#pragma once
// One GET on the client's io_context, from the name's lookup to the reply's last byte, redirects
// included. Every step is an asynchronous operation that the client's poll() advances; the
// outcome is set once, by the step that ends the exchange, a timer or abandon(). Handlers hold the
// exchange through shared_from_this, so the client may drop it at any time.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/http/HttpUrl.h"
#include "backends/http/PlainHttpOptions.h"
#include "platform/HttpClient.h"

namespace glim {

class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
public:
    HttpExchange(boost::asio::io_context& io, const PlainHttpOptions& options, HttpUrl url);

    // Arms the total timeout and starts the first connection.
    void start();
    // Closes everything; handlers that still run find the exchange ended and do nothing.
    void abandon();

    [[nodiscard]] bool finished() const { return outcome_.has_value(); }
    // The outcome, once finished().
    [[nodiscard]] HttpReply takeOutcome();

private:
    using Endpoints = std::vector<boost::asio::ip::tcp::endpoint>;

    void connect();
    void onResolved(const boost::system::error_code& error, Endpoints endpoints);
    void onConnected(const boost::system::error_code& error);
    void onSent(const boost::system::error_code& error);
    // A parser for the next reply, with the limits.
    void newParser();
    void read();
    void onRead(const boost::system::error_code& error, std::size_t bytes);
    // Hands the bytes read so far to the parser; false when that ended the exchange.
    bool parseBuffered();
    // The status line and headers are in: a redirect starts over, an unusable reply fails.
    bool onHeader();
    void finish(HttpReply outcome);
    void closeConnection();
    [[nodiscard]] std::string where() const;
    [[nodiscard]] const HttpUrl& peer() const { return proxy_ ? *proxy_ : url_; }

    PlainHttpOptions options_;
    HttpUrl url_;
    // Where the current hop connects: the URL's host, or the proxy's.
    std::optional<HttpUrl> proxy_;
    int redirects_ = 0;
    boost::asio::ip::tcp::resolver resolver_;
    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer connectTimer_;
    boost::asio::steady_timer totalTimer_;
    bool connected_ = false;
    std::string request_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::response_parser<boost::beast::http::string_body>> parser_;
    bool headerSeen_ = false;
    // Enough of the reply's first bytes to tell an HTTP status line from anything else.
    static constexpr std::size_t kOpeningBytes = 9;
    std::string opening_;
    std::optional<HttpReply> outcome_;
};

} // namespace glim
