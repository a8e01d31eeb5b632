#include "tools/timeserver/Listener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace glim::timeserver {

namespace {

void check(int result, int fd) {
    if (result == 0) return;
    const int error = errno;
    ::close(fd);
    throw std::system_error(error, std::system_category());
}

void setFlag(int fd, int level, int name) {
    const int on = 1;
    check(::setsockopt(fd, level, name, &on, sizeof on), fd);
}

} // namespace

Listener::Listener(const Endpoint& endpoint, bool joinsPort) {
    const int fd = ::socket(endpoint.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::system_error(errno, std::system_category());
    setFlag(fd, SOL_SOCKET, SO_REUSEADDR);
    // The first listener binds alone, so a port that anyone already holds, even with
    // SO_REUSEPORT, is refused instead of silently shared; the option is set after its bind for
    // the other loops' listeners to join.
    if (joinsPort) setFlag(fd, SOL_SOCKET, SO_REUSEPORT);
    check(::bind(fd, reinterpret_cast<const sockaddr*>(&endpoint.address), endpoint.length), fd);
    if (!joinsPort) setFlag(fd, SOL_SOCKET, SO_REUSEPORT);
    // Replies are small and written whole; sending them at once beats waiting for an ACK.
    // Accepted sockets inherit the option, which saves a call per connection.
    setFlag(fd, IPPROTO_TCP, TCP_NODELAY);
    check(::listen(fd, SOMAXCONN), fd);
    fd_ = fd;
}

Listener::~Listener() {
    if (fd_ >= 0) ::close(fd_);
}

Endpoint Listener::endpoint() const {
    Endpoint bound;
    bound.length = sizeof bound.address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&bound.address), &bound.length) != 0) {
        throw std::system_error(errno, std::system_category());
    }
    return bound;
}

} // namespace glim::timeserver
