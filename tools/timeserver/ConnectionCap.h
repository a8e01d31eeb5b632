#pragma once

#include <cstddef>
#include <cstdint>

namespace glim::timeserver {

// The server's own descriptors besides its connections: the standard streams and the signal
// descriptor, and per thread a listening socket, epoll and an eventfd; with room to spare
// for the moment a connection is accepted before another is closed for it.
inline constexpr std::size_t kSpareDescriptors = 32;
inline constexpr std::size_t kDescriptorsPerThread = 4;

// How many connections the server holds at most: `requested` (0 for no wish) within what
// `openFileLimit` leaves after the server's own descriptors; at least one.
std::size_t connectionCap(std::size_t requested, unsigned threads, std::uint64_t openFileLimit);

// This process's open-file limit (RLIMIT_NOFILE, the soft one).
std::uint64_t openFileLimit();

} // namespace glim::timeserver
