#pragma once

#include <boost/beast/core/flat_buffer.hpp>

#include <memory>
#include <optional>
#include <string>

#include "tools/timeserver/EventLoop.h"
#include "tools/timeserver/RequestParser.h"
#include "tools/timeserver/ServerOptions.h"
#include "tools/timeserver/TimeReply.h"

namespace glim::timeserver {

// One client connection: read a request, write its reply, again while the client keeps the
// connection alive. Every wait has a deadline of one idle timeout, so a silent or trickling client
// costs a socket and a few hundred bytes for at most that long, never a thread.
class HttpSession final : public std::enable_shared_from_this<HttpSession>, private Expirable {
public:
    // `socket` belongs to `loop`; the session lives on that loop's thread only.
    HttpSession(Socket socket, EventLoop& loop, const ServerOptions& options);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // On the loop's thread: the session keeps itself alive while it has a read or write pending.
    static void start(Socket socket, EventLoop& loop, const ServerOptions& options);

private:
    void readRequest();
    void newParser();
    void awaitRequest();
    void readHeader();
    void onHeader(boost::beast::error_code ec);
    void writeContinue();
    void readBody();
    void onRead(boost::beast::error_code ec);
    // A fault of the request itself, which is answered 400, not of the connection.
    static bool isParseError(boost::beast::error_code ec);
    void writeReply(Reply reply, bool headOnly, Connection connection);
    void onWrite(boost::beast::error_code ec, bool keepAlive);
    void lingerClose();
    void drain();
    void close();
    void expire() override;
    bool idle() const override;
    void waitAtMost(std::chrono::milliseconds limit);

    Socket socket_;
    EventLoop& loop_;
    const ServerOptions& options_;
    boost::beast::flat_buffer buffer_;
    std::optional<RequestParser> parser_;
    std::string reply_;
    bool awaitingRequest_ = false;
    bool lingering_ = false;
};

} // namespace glim::timeserver
