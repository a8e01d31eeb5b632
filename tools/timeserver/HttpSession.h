#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <memory>
#include <optional>
#include <string>

#include "tools/timeserver/RequestParser.h"
#include "tools/timeserver/ServerOptions.h"
#include "tools/timeserver/TimeReply.h"

namespace glim::timeserver {

// One client connection: read a request, write its reply, again while the client keeps the
// connection alive. Every wait is bounded by the idle timeout, so a silent or trickling client
// costs a socket and a few hundred bytes for at most that long, never a thread.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, const ServerOptions& options);

    // Starts reading on the socket's own executor.
    void start();

private:
    void readRequest();
    void onRead(boost::beast::error_code ec);
    void writeReply(Reply reply, bool headOnly, Connection connection);
    void onWrite(boost::beast::error_code ec, bool keepAlive);
    void lingerClose();
    void drain();
    void close();

    boost::beast::tcp_stream stream_;
    const ServerOptions& options_;
    boost::beast::flat_buffer buffer_;
    std::optional<RequestParser> parser_;
    std::string reply_;
};

} // namespace glim::timeserver
