#pragma once

#include <boost/asio/basic_socket_acceptor.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <optional>

#include "tools/timeserver/EventLoop.h"
#include "tools/timeserver/ServerOptions.h"

namespace glim::timeserver {

// One listening socket per loop, all on the same port (SO_REUSEPORT): the kernel spreads new
// connections over the loops, and each loop accepts its own without waking the others.
class Listener {
public:
    // Binds and listens; throws boost::system::system_error when the address cannot be used.
    // The first listener of a port has `joinsPort` false, the others true.
    Listener(EventLoop& loop, const boost::asio::ip::tcp::endpoint& endpoint, bool joinsPort,
             const ServerOptions& options);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    boost::asio::ip::tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }

    // Both run on the listener's loop.
    void start();
    void close();

private:
    void accept();
    void onAccept(boost::system::error_code ec, Socket socket);
    void take(Socket socket);

    EventLoop& loop_;
    const ServerOptions& options_;
    boost::asio::basic_socket_acceptor<boost::asio::ip::tcp, Executor> acceptor_;
    Timer retry_;
    // When a failed accept was last said on stderr.
    std::optional<std::chrono::steady_clock::time_point> lastSaid_;
    bool closed_ = false;
};

} // namespace glim::timeserver
