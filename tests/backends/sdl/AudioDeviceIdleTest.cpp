#include "backends/sdl/AudioDeviceIdle.h"

#include <gtest/gtest.h>

namespace glim {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = AudioDeviceIdle::Clock;

const Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(1);

TEST(AudioDeviceIdle, ClosesOnlyAfterTheWholeSilence) {
    AudioDeviceIdle idle;
    idle.heard(kStart);
    const auto early = idle.check(kStart + seconds(2), false);
    EXPECT_FALSE(early.close);
    // Asked again exactly when the silence would be long enough, not every frame.
    EXPECT_EQ(early.askAt, kStart + AudioDeviceIdle::kCloseAfter);
    EXPECT_FALSE(idle.check(kStart + AudioDeviceIdle::kCloseAfter - milliseconds(1), false).close);
    EXPECT_TRUE(idle.check(kStart + AudioDeviceIdle::kCloseAfter, false).close);
}

TEST(AudioDeviceIdle, ASoundStillPlayingOrJustStartedPutsTheCloseOff) {
    AudioDeviceIdle idle;
    idle.heard(kStart);
    // A long loop: found playing, so looked at again soon and the silence counts from then.
    const auto during = idle.check(kStart + seconds(30), true);
    EXPECT_FALSE(during.close);
    EXPECT_EQ(during.askAt, kStart + seconds(30) + AudioDeviceIdle::kLookAgain);
    EXPECT_FALSE(idle.check(kStart + seconds(34), false).close);
    EXPECT_TRUE(idle.check(kStart + seconds(35), false).close);

    // A sound started just before the check moves the deadline with it.
    idle.heard(kStart + seconds(40));
    EXPECT_FALSE(idle.check(kStart + seconds(44), false).close);
    EXPECT_EQ(idle.check(kStart + seconds(44), false).askAt, kStart + seconds(45));
}

// The watcher reads the clock before taking the lock; a sound started in between is newer.
TEST(AudioDeviceIdle, AClockReadBeforeTheLastSoundIsNotSilence) {
    AudioDeviceIdle idle;
    idle.heard(kStart + seconds(10));
    const auto verdict = idle.check(kStart, false);
    EXPECT_FALSE(verdict.close);
    EXPECT_EQ(verdict.askAt, kStart + seconds(10) + AudioDeviceIdle::kCloseAfter);
}

} // namespace
} // namespace glim
