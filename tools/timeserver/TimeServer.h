#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "tools/timeserver/ServerOptions.h"

namespace glim::timeserver {

// The listening socket and one event loop per thread. Connections are handed to the loops in
// turn and stay on theirs, so no two threads ever touch one connection and nothing is locked.
class TimeServer {
public:
    // Binds and listens; throws boost::system::system_error when the address cannot be used.
    explicit TimeServer(ServerOptions options);
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;
    ~TimeServer();

    // The bound address, with the port the system picked for port 0.
    boost::asio::ip::tcp::endpoint endpoint() const;

    // Serves until SIGINT, SIGTERM or stop(); returns once every thread has finished.
    void run();
    // Safe from any thread.
    void stop();

private:
    void accept();
    void onAccept(boost::system::error_code ec, boost::asio::ip::tcp::socket socket);

    ServerOptions options_;
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::signal_set signals_;
    boost::asio::steady_timer acceptRetry_;
    std::size_t nextLoop_ = 0;
    bool acceptFailing_ = false;
    std::atomic<bool> stopping_{false};
};

} // namespace glim::timeserver
