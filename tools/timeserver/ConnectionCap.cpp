/*
 * Works out how many connections fit under the process's soft open-file limit once the server's
 * own descriptors are set aside.
 */
#include "tools/timeserver/ConnectionCap.h"

#include <sys/resource.h>

#include <algorithm>
#include <limits>

namespace glim::timeserver {

std::size_t connectionCap(std::size_t requested, unsigned threads, std::uint64_t openFileLimit) {
    const std::uint64_t own = kSpareDescriptors + kDescriptorsPerThread * std::uint64_t{threads};
    // With 4 threads and a limit of 1024, own is 32 + 16 = 48 and room is 976. Comparing first
    // keeps the unsigned subtraction from wrapping.
    const std::uint64_t room = openFileLimit > own ? openFileLimit - own : 1;
    const std::uint64_t cap = requested > 0 ? std::min<std::uint64_t>(requested, room) : room;
    return static_cast<std::size_t>(std::min<std::uint64_t>(cap, std::numeric_limits<std::size_t>::max()));
}

std::uint64_t openFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return limit.rlim_cur;
}

} // namespace glim::timeserver
