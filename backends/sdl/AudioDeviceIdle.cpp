#include "backends/sdl/AudioDeviceIdle.h"

namespace glim {

AudioDeviceIdle::Verdict AudioDeviceIdle::check(Clock::time_point now, bool playing) {
    if (playing) {
        lastHeard_ = now;
        return {false, now + kLookAgain};
    }
    // A clock read before the last sound (another thread started it meanwhile) is not silence.
    if (now >= lastHeard_ && now - lastHeard_ >= kCloseAfter) return {true, {}};
    return {false, lastHeard_ + kCloseAfter};
}

} // namespace glim
