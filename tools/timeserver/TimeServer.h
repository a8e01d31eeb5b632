#pragma once

#include <boost/asio/basic_signal_set.hpp>
#include <boost/asio/basic_socket_acceptor.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "tools/timeserver/EventLoop.h"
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
    void onAccept(boost::system::error_code ec, Socket socket, EventLoop& loop);

    ServerOptions options_;
    std::vector<std::unique_ptr<EventLoop>> loops_;
    boost::asio::basic_socket_acceptor<boost::asio::ip::tcp, Executor> acceptor_;
    boost::asio::basic_signal_set<Executor> signals_;
    Timer acceptRetry_;
    std::size_t nextLoop_ = 0;
    bool acceptFailing_ = false;
    std::atomic<bool> stopping_{false};
};

} // namespace glim::timeserver
