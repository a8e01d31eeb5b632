#pragma once
// When the sound card can be let go. An open audio device costs a mixing thread that wakes every
// few milliseconds even with nothing to play, so after a spell of silence it is closed, and the
// next sound opens it again before it plays. Time is passed in; the owner asks check() when it
// said to and closes the device when told.
#include <chrono>

namespace glim {

class AudioDeviceIdle {
public:
    using Clock = std::chrono::steady_clock;

    // Silence this long closes the device.
    static constexpr Clock::duration kCloseAfter = std::chrono::seconds(5);
    // While a sound lasts, how often to look again whether it has ended.
    static constexpr Clock::duration kLookAgain = std::chrono::seconds(1);

    struct Verdict {
        bool close = false;
        // When to ask again, if not closing.
        Clock::time_point askAt{};
    };

    // The device was opened, or a sound was started on it, at `now`.
    void heard(Clock::time_point now) { lastHeard_ = now; }
    // What to do at `now` with the device open, given whether any sound is playing on it.
    [[nodiscard]] Verdict check(Clock::time_point now, bool playing);

private:
    // The last moment the device was known to be sounding (or freshly opened).
    Clock::time_point lastHeard_{};
};

} // namespace glim
