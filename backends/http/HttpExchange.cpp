#include "backends/http/HttpExchange.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/field.hpp>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "backends/http/EnvironmentProxy.h"
#include "backends/http/ReplyProblems.h"

namespace glim {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;
using tcp = asio::ip::tcp;

namespace {

// A read asks for at most this much; the parser keeps only what a reply may hold.
constexpr std::size_t kReadBytes = 16 * 1024;

bool isRedirect(unsigned status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string millis(std::chrono::milliseconds duration) { return std::to_string(duration.count()) + " ms"; }

} // namespace

HttpExchange::HttpExchange(asio::io_context& io, const PlainHttpOptions& options, HttpUrl url)
    : options_(options), url_(std::move(url)), resolver_(io), socket_(io), connectTimer_(io),
      totalTimer_(io) {}

void HttpExchange::start() {
    totalTimer_.expires_after(options_.totalTimeout);
    totalTimer_.async_wait([self = shared_from_this()](const error_code& error) {
        if (error || self->finished()) return;
        self->finish(fail("the request timed out after " + millis(self->options_.totalTimeout)));
    });
    connect();
}

void HttpExchange::abandon() {
    if (!outcome_) outcome_ = fail("the request was cancelled");
    closeConnection();
    totalTimer_.cancel();
}

HttpReply HttpExchange::takeOutcome() { return std::move(*outcome_); }

std::string HttpExchange::where() const {
    return (proxy_ ? "the proxy " : "") + peer().host + " port " + std::to_string(peer().port);
}

void HttpExchange::connect() {
    connected_ = false;
    // Chosen again at each redirect: no_proxy may name one host and not the other.
    proxy_.reset();
    if (options_.useEnvironmentProxy) {
        auto proxy = environmentProxyFor(url_, [](const char* name) -> const char* { return std::getenv(name); });
        if (!proxy) {
            finish(fail(proxy.error()));
            return;
        }
        proxy_ = std::move(proxy).value();
    }
    connectTimer_.expires_after(options_.connectTimeout);
    connectTimer_.async_wait([self = shared_from_this()](const error_code& error) {
        // A timer re-armed for the next connection wakes this wait early: only a real expiry counts.
        if (error || self->finished() || self->connected_) return;
        if (self->connectTimer_.expiry() > asio::steady_timer::clock_type::now()) return;
        self->finish(fail("could not connect to " + self->where() + " within " +
                          millis(self->options_.connectTimeout) + ": the connection timed out"));
    });
    // An address needs no lookup, so the usual loopback server never starts the resolver's thread.
    error_code notAnAddress;
    const auto address = asio::ip::make_address(peer().host, notAnAddress);
    if (!notAnAddress) {
        onResolved({}, Endpoints{tcp::endpoint(address, peer().port)});
        return;
    }
    // The lookup runs on Asio's resolver thread; its answer comes back through poll().
    resolver_.async_resolve(peer().host, std::to_string(peer().port),
                            [self = shared_from_this()](const error_code& error, tcp::resolver::results_type found) {
                                Endpoints endpoints;
                                for (const auto& entry : found) endpoints.push_back(entry.endpoint());
                                self->onResolved(error, std::move(endpoints));
                            });
}

void HttpExchange::onResolved(const error_code& error, Endpoints endpoints) {
    if (finished()) return;
    if (error || endpoints.empty()) {
        finish(fail("could not resolve the host name " + peer().host + ": " +
                    (error ? error.message() : std::string("it has no address"))));
        return;
    }
    asio::async_connect(socket_, endpoints, [self = shared_from_this()](const error_code& connectError, const tcp::endpoint&) {
        self->onConnected(connectError);
    });
}

void HttpExchange::onConnected(const error_code& error) {
    if (finished()) return;
    if (error) {
        finish(fail("could not connect to " + where() + ": " + error.message()));
        return;
    }
    connected_ = true;
    connectTimer_.cancel();
    // One request a connection: the game asks for the time now and then, never in a burst.
    // A proxy is asked for the whole URL.
    request_ = "GET " + (proxy_ ? url_.text() : url_.target) + " HTTP/1.1\r\nHost: " + url_.hostHeader() + "\r\nUser-Agent: " +
               options_.userAgent + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    asio::async_write(socket_, asio::buffer(request_), [self = shared_from_this()](const error_code& sendError, std::size_t) {
        self->onSent(sendError);
    });
}

void HttpExchange::onSent(const error_code& error) {
    if (finished()) return;
    if (error) {
        finish(fail("could not send the request to " + where() + ": " + error.message()));
        return;
    }
    newParser();
    opening_.clear();
    buffer_.clear();
    read();
}

void HttpExchange::newParser() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(options_.maxHeaderBytes));
    parser_->body_limit(static_cast<std::uint64_t>(options_.maxBodyBytes));
    // Not eager: Beast 1.74 loses its own body_limit error when an eager parser goes straight on
    // from the header into the body.
    headerSeen_ = false;
}

void HttpExchange::read() {
    socket_.async_read_some(buffer_.prepare(kReadBytes), [self = shared_from_this()](const error_code& error, std::size_t bytes) {
        self->onRead(error, bytes);
    });
}

void HttpExchange::onRead(const error_code& error, std::size_t bytes) {
    if (finished()) return;
    buffer_.commit(bytes);
    // The parser takes the status line out of the buffer as soon as it is whole, so the reply's
    // first bytes are kept apart to be judged.
    if (opening_.size() < kOpeningBytes && bytes > 0) {
        const auto data = buffer_.data();
        const std::string_view fresh(static_cast<const char*>(data.data()) + data.size() - bytes, bytes);
        opening_ += fresh.substr(0, kOpeningBytes - opening_.size());
        if (!beginsLikeHttp(opening_)) {
            finish(fail(kNotHttp));
            return;
        }
    }
    if (error == asio::error::eof && parser_->got_some()) {
        error_code ended;
        parser_->put_eof(ended);
        if (ended) {
            finish(fail(readProblem(ended, headerSeen_, true, options_)));
        } else {
            finish(std::move(parser_->get().body()));
        }
        return;
    }
    if (error) {
        const bool received = parser_->got_some() || buffer_.size() > 0;
        finish(fail(readProblem(error, headerSeen_, received, options_)));
        return;
    }
    if (parseBuffered()) read();
}

bool HttpExchange::parseBuffered() {
    while (buffer_.size() > 0 && !parser_->is_done()) {
        error_code error;
        const std::size_t used = parser_->put(buffer_.data(), error);
        buffer_.consume(used);
        if (error && error != http::error::need_more) {
            finish(fail(readProblem(error, headerSeen_, true, options_)));
            return false;
        }
        if (!headerSeen_ && parser_->is_header_done()) {
            headerSeen_ = true;
            if (!onHeader()) return false;
            // An interim reply ("100 Continue") is followed by the real one on the same connection.
            const unsigned status = parser_->get().result_int();
            if (status >= 100 && status < 200 && status != 101) {
                newParser();
                continue;
            }
        }
        if (error == http::error::need_more || used == 0) break;
    }
    if (parser_->is_done()) {
        finish(std::move(parser_->get().body()));
        return false;
    }
    return true;
}

bool HttpExchange::onHeader() {
    const auto& reply = parser_->get();
    if (reply.version() != 10 && reply.version() != 11) {
        finish(fail(kNotHttp));
        return false;
    }
    // Beast checks a Content-Length against the limit too; this one does not hang on its version.
    const auto length = parser_->content_length();
    if (length && *length > options_.maxBodyBytes) {
        finish(fail("the reply is larger than " + std::to_string(options_.maxBodyBytes) + " bytes"));
        return false;
    }
    const auto location = reply.find(http::field::location);
    // A redirect without a Location is an answer like any other, as libcurl takes it.
    if (!isRedirect(reply.result_int()) || location == reply.end()) return true;
    if (redirects_ >= options_.maxRedirects) {
        finish(fail("the server redirected more than " + std::to_string(options_.maxRedirects) + " times"));
        return false;
    }
    auto next = redirectTarget(url_, std::string_view(location->value().data(), location->value().size()));
    if (!next) {
        finish(fail(next.error()));
        return false;
    }
    ++redirects_;
    url_ = std::move(next).value();
    closeConnection();
    connect();
    return false;
}

void HttpExchange::finish(HttpReply outcome) {
    if (outcome_) return;
    outcome_ = std::move(outcome);
    closeConnection();
    totalTimer_.cancel();
}

void HttpExchange::closeConnection() {
    error_code ignored;
    resolver_.cancel();
    connectTimer_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
}

} // namespace glim
