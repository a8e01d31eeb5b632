#pragma once
// Wall time between frames from a performance counter, guarded: a counter that runs backwards
// or stands still gives 0, and a stall (a debugger, a dragged window) is cut to a limit so the
// game never jumps by minutes.
#include <cstdint>
#include <functional>

namespace glim {

class FrameClock {
public:
    using Counter = std::function<std::uint64_t()>;

    // SDL's performance counter.
    FrameClock();
    FrameClock(Counter counter, std::uint64_t frequency);

    // Seconds since the previous tick (or construction or restart), at most maxSeconds.
    [[nodiscard]] float tick(double maxSeconds);
    // Seconds since the previous tick, without taking them.
    [[nodiscard]] double sinceTick() const;
    // Forgets the time passed, after the game sat in the background.
    void restart();

private:
    Counter counter_;
    std::uint64_t frequency_ = 1;
    std::uint64_t last_ = 0;
};

} // namespace glim
