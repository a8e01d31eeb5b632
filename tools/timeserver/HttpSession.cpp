#include "tools/timeserver/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include <algorithm>
#include <chrono>

namespace glim::timeserver {

namespace beast = boost::beast;
namespace http = boost::beast::http;

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, const ServerOptions& options)
    : stream_(std::move(socket)), options_(options) {}

void HttpSession::start() {
    // The acceptor runs on another thread; the connection's work belongs to its own.
    boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readRequest(); });
}

void HttpSession::readRequest() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(options_.headerLimit));
    parser_->body_limit(options_.bodyLimit);
    stream_.expires_after(options_.idleTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
}

void HttpSession::onRead(beast::error_code ec) {
    if (ec == http::error::header_limit) return writeReply(Reply::HeaderTooLarge, false, Connection::Close);
    if (ec == http::error::body_limit) return writeReply(Reply::BodyTooLarge, false, Connection::Close);
    // A timeout, a reset or the client closing between requests: nothing to answer.
    static const beast::error_category& parseErrors = http::make_error_code(http::error::end_of_stream).category();
    if (ec == http::error::end_of_stream || (ec && ec.category() != parseErrors)) {
        return close();
    }
    if (ec) return writeReply(Reply::BadRequest, false, Connection::Close);

    const RequestParser& request = *parser_;
    const Reply reply = replyFor(request.method(), request.targetIsRoot());
    const bool headOnly = request.method() == RequestParser::Method::Head;
    Connection connection = Connection::Default;
    if (!request.keep_alive()) {
        connection = Connection::Close;
    } else if (request.version() < 11) {
        connection = Connection::KeepAlive;
    }
    writeReply(reply, headOnly, connection);
}

void HttpSession::writeReply(Reply reply, bool headOnly, Connection connection) {
    timeserver::writeReply(reply_, reply, headOnly, connection, std::chrono::system_clock::now());
    stream_.expires_after(options_.idleTimeout);
    const bool keepAlive = connection != Connection::Close;
    boost::asio::async_write(stream_, boost::asio::buffer(reply_),
                             [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                                 self->onWrite(ec, keepAlive);
                             });
}

void HttpSession::onWrite(beast::error_code ec, bool keepAlive) {
    if (ec) return close();
    if (keepAlive) return readRequest();
    if (parser_ && parser_->is_done()) return close();
    lingerClose();
}

void HttpSession::lingerClose() {
    // The client may still be sending the request that was refused. Closing with its bytes unread
    // would reset the connection and could discard the reply before the client reads it, so stop
    // sending and drain what arrives for a short while.
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.expires_after(std::min<std::chrono::milliseconds>(options_.idleTimeout, std::chrono::seconds(2)));
    drain();
}

void HttpSession::drain() {
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->close();
        self->drain();
    });
}

void HttpSession::close() {
    beast::error_code ignored;
    // Send FIN first so the client reads the whole reply before the connection ends.
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
}

} // namespace glim::timeserver
