#include <gtest/gtest.h>

#include "backends/sdl/FrameClock.h"

namespace glim::test {
namespace {

TEST(FrameClock, MeasuresClampsAndNeverGoesBackwards) {
    std::uint64_t now = 1000;
    FrameClock clock([&now] { return now; }, 1000);
    now += 16;
    EXPECT_NEAR(clock.tick(0.1), 0.016f, 1e-6f);
    now += 5000;  // a five-second stall
    EXPECT_FLOAT_EQ(clock.tick(0.1), 0.1f);
    now += 3000;  // a planned sleep may count in full
    EXPECT_NEAR(clock.sinceTick(), 3.0, 1e-9);
    EXPECT_FLOAT_EQ(clock.tick(3.1), 3.0f);
    now -= 500;  // a counter that jumps back
    EXPECT_FLOAT_EQ(clock.tick(0.1), 0.0f);
    now += 10;
    EXPECT_NEAR(clock.tick(0.1), 0.010f, 1e-6f);
}

TEST(FrameClock, AStoppedCounterGivesZero) {
    FrameClock clock([] { return std::uint64_t{42}; }, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(clock.tick(0.1), 0.0f);
    EXPECT_DOUBLE_EQ(clock.sinceTick(), 0.0);
}

} // namespace
} // namespace glim::test
