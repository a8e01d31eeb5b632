#include "tools/timeserver/HttpSession.h"

#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include <algorithm>
#include <chrono>

namespace glim::timeserver {

namespace beast = boost::beast;
namespace http = boost::beast::http;

HttpSession::HttpSession(Socket socket, EventLoop& loop, const ServerOptions& options)
    : socket_(std::move(socket)), loop_(loop), options_(options) {
    loop_.add(*this);
}

HttpSession::~HttpSession() {
    loop_.remove(*this);
}

void HttpSession::start(Socket socket, EventLoop& loop, const ServerOptions& options) {
    std::make_shared<HttpSession>(std::move(socket), loop, options)->readRequest();
}

void HttpSession::waitAtMost(std::chrono::milliseconds limit) {
    deadline = std::chrono::steady_clock::now() + limit;
}

void HttpSession::expire() {
    deadline = std::chrono::steady_clock::time_point::max();
    beast::error_code ignored;
    // Pending reads and writes end with operation_aborted, and their handlers let the session go.
    socket_.close(ignored);
}

void HttpSession::readRequest() {
    newParser();
    waitAtMost(options_.idleTimeout);
    awaitRequest();
}

void HttpSession::awaitRequest() {
    // Idle while nothing of the request has come: the loop drops idle connections first when it
    // needs room. Bytes of a pipelined request may already be here.
    awaitingRequest_ = true;
    if (buffer_.size() == 0) loop_.markIdle(*this);
    readHeader();
}

bool HttpSession::idle() const {
    return lingering_ || (awaitingRequest_ && buffer_.size() == 0 && !parser_->got_some());
}

void HttpSession::newParser() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(options_.headerLimit));
    parser_->body_limit(options_.bodyLimit);
}

void HttpSession::readHeader() {
    http::async_read_header(socket_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
}

void HttpSession::onHeader(beast::error_code ec) {
    awaitingRequest_ = false;
    if (isParseError(ec) && !parser_->hasRequestLine()) {
        // Empty lines before the request line are skipped; the deadline still counts from the
        // first wait.
        const std::size_t skipped =
            emptyLinesAt(std::string_view(static_cast<const char*>(buffer_.data().data()), buffer_.size()));
        if (skipped > 0) {
            buffer_.consume(skipped);
            newParser();
            return awaitRequest();
        }
    }
    if (ec || parser_->is_done()) return onRead(ec);
    if (parser_->expectsContinue()) return writeContinue();
    readBody();
}

void HttpSession::writeContinue() {
    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    boost::asio::async_write(socket_, boost::asio::buffer(kContinue.data(), kContinue.size()),
                             [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                 if (ec) return self->close();
                                 self->readBody();
                             });
}

void HttpSession::readBody() {
    http::async_read(socket_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
}

bool HttpSession::isParseError(beast::error_code ec) {
    static const beast::error_category& parseErrors = http::make_error_code(http::error::end_of_stream).category();
    return ec && ec != http::error::end_of_stream && ec.category() == parseErrors;
}

void HttpSession::onRead(beast::error_code ec) {
    if (ec == http::error::header_limit) return writeReply(Reply::HeaderTooLarge, false, Connection::Close);
    if (ec == http::error::body_limit) return writeReply(Reply::BodyTooLarge, false, Connection::Close);
    // Expired, reset, or the client closing between requests: nothing to answer.
    if (ec && !isParseError(ec)) return close();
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
    // A client that does not read its reply is as slow as one that does not send.
    waitAtMost(options_.idleTimeout);
    const bool keepAlive = connection != Connection::Close;
    boost::asio::async_write(socket_, boost::asio::buffer(reply_),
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
    socket_.shutdown(Socket::shutdown_send, ignored);
    lingering_ = true;
    loop_.markIdle(*this);
    waitAtMost(std::min<std::chrono::milliseconds>(options_.idleTimeout, std::chrono::seconds(2)));
    drain();
}

void HttpSession::drain() {
    buffer_.clear();
    socket_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->close();
        self->drain();
    });
}

void HttpSession::close() {
    deadline = std::chrono::steady_clock::time_point::max();
    loop_.remove(*this);
    beast::error_code ignored;
    // After a whole request nothing is left unread, so closing sends the reply's last bytes and
    // then FIN, without a separate shutdown; a client dropped mid-request may see a reset.
    socket_.close(ignored);
}

} // namespace glim::timeserver
