/*
 * Measures seconds between frames as the counter's advance since last_, divided by its frequency;
 * tick() and restart() move last_, sinceTick() only reads it.
 */
#include "backends/sdl/FrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace glim {

FrameClock::FrameClock() : FrameClock([] { return static_cast<std::uint64_t>(SDL_GetPerformanceCounter()); },
                                      static_cast<std::uint64_t>(SDL_GetPerformanceFrequency())) {}

// A frequency of 0 becomes 1 to avoid dividing by zero. last_ reads through counter_, so counter_
// must stay declared before it.
FrameClock::FrameClock(Counter counter, std::uint64_t frequency)
    : counter_(std::move(counter)), frequency_(frequency == 0 ? 1 : frequency), last_(counter_()) {}

double FrameClock::sinceTick() const {
    const std::uint64_t now = counter_();
    if (now <= last_) return 0.0;
    return static_cast<double>(now - last_) / static_cast<double>(frequency_);
}

float FrameClock::tick(double maxSeconds) {
    const std::uint64_t now = counter_();
    const double seconds =
        now > last_ ? static_cast<double>(now - last_) / static_cast<double>(frequency_) : 0.0;
    // A counter that went backwards goes on from where it is now.
    last_ = now;
    // A negative limit counts as 0, since std::clamp needs its bounds in order.
    return static_cast<float>(std::clamp(seconds, 0.0, std::max(0.0, maxSeconds)));
}

void FrameClock::restart() { last_ = counter_(); }

} // namespace glim
