#pragma once
// One round of a crash test: a forked child plays frames and writes the number of each frame it
// has committed to a pipe, and is killed with SIGKILL after a while: when asked, only once it
// has reported its first frame, so the rounds make progress however loaded the machine is.
#include <chrono>
#include <cstdint>
#include <functional>

namespace glim::testing {

struct KillRound {
    // The child died of the signal; otherwise it stopped by itself with exitCode.
    bool killed = false;
    int exitCode = 0;
    // The last frame the child reported, or the one given when it reported none.
    std::int32_t reported = 0;
};

// play runs in the child with the pipe's writing end and must not return.
KillRound killMidFrames(const std::function<void(int reportTo)>& play, std::int32_t reported, bool waitForFirstFrame,
                        std::chrono::microseconds life);

} // namespace glim::testing
