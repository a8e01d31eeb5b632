#include "tools/timeserver/HttpSession.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace glim::timeserver {

namespace http = boost::beast::http;

namespace {

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// Reads a connection makes in one turn of the loop at most, so one client that floods cannot
// hold the others up; it goes on after them.
constexpr int kReadsPerTurn = 4;
// Replies queued at most before they are sent: a client pipelining thousands of requests in one
// read is answered in pieces, and one that does not read them is not answered further.
constexpr std::size_t kQueuedReplies = 64 * 1024;

// A fault of the request itself, which is answered 400, not of the connection.
bool isParseError(boost::beast::error_code ec) {
    static const boost::beast::error_category& parseErrors =
        http::make_error_code(http::error::end_of_stream).category();
    return ec && ec != http::error::end_of_stream && ec.category() == parseErrors;
}

} // namespace

void HttpSession::start(int fd) {
    fd_ = fd;
    in_.clear();
    out_.clear();
    outSent_ = 0;
    after_ = After::Read;
    lingering_ = blocked_ = peerClosing_ = flushQueued_ = false;
    loop_.add(*this);
    newRequest(true);
    loop_.markIdle(*this);
}

void HttpSession::newRequest(bool resetDeadline) {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(loop_.options().headerLimit));
    parser_->body_limit(loop_.options().bodyLimit);
    continueSent_ = false;
    // The whole request must come within the timeout, counted from the first wait for it.
    if (resetDeadline) deadline = loop_.now() + loop_.options().idleTimeout;
}

bool HttpSession::idle() const {
    return lingering_ ||
           (fd_ >= 0 && after_ == After::Read && !blocked_ && in_.empty() && parser_ && !parser_->got_some());
}

void HttpSession::expire() {
    close();
}

void HttpSession::onEvents(std::uint32_t events) {
    if (fd_ < 0) return;
    if ((events & EPOLLOUT) && blocked_) {
        if (!flush() || blocked_) return;
        settle();
        if (fd_ < 0) return;
    }
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) readAll((events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0);
}

void HttpSession::queueFlush() {
    if (flushQueued_) return;
    flushQueued_ = true;
    loop_.flushLater(*this);
}

void HttpSession::flushQueued() {
    flushQueued_ = false;
    if (fd_ < 0 || blocked_) return;
    if (!flush() || blocked_) return;
    if (after_ != After::Read) settle();
}

void HttpSession::readMore() {
    if (fd_ < 0 || blocked_) return;
    if (!lingering_ && after_ == After::Read && !in_.empty()) {
        const bool more = take({});
        if (fd_ < 0 || !flush() || blocked_) return;
        if (!more) return settle();
    }
    readAll(false);
}

void HttpSession::readAll(bool peerClosing) {
    peerClosing_ = peerClosing_ || peerClosing;
    for (int reads = 0; fd_ >= 0 && !blocked_;) {
        if (reads++ == kReadsPerTurn) return loop_.readLater(*this);
        const std::span<char> buffer = loop_.readBuffer();
        const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) close();
            return;
        }
        if (n == 0) return onEndOfStream();
        // Less than was asked for: the socket is empty now, and the next bytes bring a new edge.
        // Not so for a FIN that came already: that one is read until recv says so.
        const bool drained = static_cast<std::size_t>(n) < buffer.size() && !peerClosing_;
        if (!lingering_) {
            const bool more = take({buffer.data(), static_cast<std::size_t>(n)});
            if (fd_ < 0 || blocked_) return;
            // The replies leave when the loop has read what this turn brought.
            if (!out_.empty()) queueFlush();
            if (!more) return;
        }
        if (drained) return;
    }
}

bool HttpSession::take(std::string_view bytes) {
    // Requests are parsed where they were read; only a part of one waiting for the rest is kept.
    const bool kept = !in_.empty();
    if (kept) in_.append(bytes);
    std::string_view data = kept ? std::string_view(in_) : bytes;
    bool more = true;
    while (true) {
        more = parse(data);
        if (!more || data.empty() || out_.size() - outSent_ < kQueuedReplies) break;
        if (!flush()) return false;
        if (blocked_) break;
    }
    if (!more || fd_ < 0) {
        in_.clear();
    } else if (kept) {
        in_.erase(0, in_.size() - data.size());
    } else {
        in_.assign(data);
    }
    if (idle()) loop_.markIdle(*this);
    return more;
}

bool HttpSession::parse(std::string_view& data) {
    while (!data.empty() && out_.size() - outSent_ < kQueuedReplies) {
        boost::beast::error_code ec;
        const std::size_t used = parser_->put(boost::asio::const_buffer(data.data(), data.size()), ec);
        data.remove_prefix(used);
        if (ec == http::error::need_more) {
            if (used > 0) continue;
            // The parser holds a header to its limit; past the header only a chunk's size line is
            // waited for whole, and one longer than a header is no size.
            if (data.size() <= loop_.options().headerLimit) return true;
            ec = http::error::bad_chunk;
        }
        if (ec && isParseError(ec) && !parser_->hasRequestLine()) {
            // Empty lines before the request line are skipped; the deadline still counts from
            // the first wait.
            const std::size_t skipped = emptyLinesAt(data);
            if (skipped > 0) {
                data.remove_prefix(skipped);
                newRequest(false);
                continue;
            }
        }
        if (ec) {
            const Reply refusal = ec == http::error::header_limit ? Reply::HeaderTooLarge
                                  : ec == http::error::body_limit ? Reply::BodyTooLarge
                                                                  : Reply::BadRequest;
            answer(refusal, false, Connection::Close);
            // The client may still be sending the request that was refused.
            after_ = After::Linger;
            return false;
        }
        if (parser_->is_done()) {
            answerRequest();
            if (after_ != After::Read) return false;
            newRequest(true);
        } else if (parser_->is_header_done() && parser_->expectsContinue() && !continueSent_) {
            out_ += kContinue;
            continueSent_ = true;
        }
    }
    return true;
}

void HttpSession::onEndOfStream() {
    // Between requests, or after a refusal, there is nothing more to answer; in the middle of a
    // request, the request that can no longer be whole is refused.
    if (!lingering_ && after_ == After::Read && parser_->got_some()) {
        boost::beast::error_code ec;
        parser_->put_eof(ec);
        if (!ec && parser_->is_done()) {
            answerRequest();
        } else {
            answer(Reply::BadRequest, false, Connection::Close);
        }
    }
    // What was answered goes out first.
    after_ = After::Close;
    if (flush() && !blocked_) close();
}

void HttpSession::answerRequest() {
    const RequestParser& request = *parser_;
    const Reply reply = replyFor(request.method(), request.targetIsRoot());
    Connection connection = Connection::Default;
    if (!request.keep_alive()) {
        connection = Connection::Close;
    } else if (request.version() < 11) {
        connection = Connection::KeepAlive;
    }
    answer(reply, request.method() == RequestParser::Method::Head, connection);
    if (connection == Connection::Close) after_ = After::Close;
}

void HttpSession::answer(Reply reply, bool headOnly, Connection connection) {
    appendReply(out_, reply, headOnly, connection, std::chrono::system_clock::now());
    // A client that does not read its reply is as slow as one that does not send.
    deadline = loop_.now() + loop_.options().idleTimeout;
}

bool HttpSession::flush() {
    // The last reply of a connection is held back for the FIN that follows it at once, so the
    // two leave in one segment: one packet less for the client to take.
    const int flags = MSG_NOSIGNAL | (after_ == After::Read ? 0 : MSG_MORE);
    while (outSent_ < out_.size()) {
        const ssize_t n = ::send(fd_, out_.data() + outSent_, out_.size() - outSent_, flags);
        if (n > 0) {
            outSent_ += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!blocked_ && !loop_.watchWritable(fd_, *this, true)) break;
            blocked_ = true;
            return true;
        }
        break;
    }
    if (outSent_ < out_.size()) {
        close();
        return false;
    }
    out_.clear();
    outSent_ = 0;
    if (blocked_) {
        blocked_ = false;
        if (!loop_.watchWritable(fd_, *this, false)) {
            close();
            return false;
        }
    }
    return true;
}

void HttpSession::settle() {
    switch (after_) {
    // Requests may wait in in_, and bytes in the socket, unread while the replies were stuck.
    case After::Read: return loop_.readLater(*this);
    case After::Close: return close();
    case After::Linger: return lingerClose();
    }
}

void HttpSession::lingerClose() {
    // Closing with the client's bytes unread would reset the connection and could discard the
    // reply before the client reads it, so stop sending and drain what arrives for a short while.
    ::shutdown(fd_, SHUT_WR);
    lingering_ = true;
    in_.clear();
    loop_.markIdle(*this);
    deadline = loop_.now() + std::min<std::chrono::milliseconds>(loop_.options().idleTimeout, std::chrono::seconds(2));
    loop_.readLater(*this);
}

void HttpSession::close() {
    if (fd_ < 0) return;
    deadline = Clock::time_point::max();
    loop_.remove(*this);
    // After a whole request nothing is left unread, so closing sends the reply's last bytes and
    // then FIN; a client dropped mid-request may see a reset.
    ::close(fd_);
    fd_ = -1;
    loop_.retire(*this);
}

} // namespace glim::timeserver
