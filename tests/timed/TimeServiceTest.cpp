// The game clock: it follows the time passed, held play or not, ticks at most once a frame, and
// knows whether it holds a trusted server time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/FakeDeviceClock.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

// The clock runs on a bare engine without the rest of the game, and the tests feed it frames of
// chosen length. It gathers the time passed, moves on by whole seconds and tells its listeners at
// most once a frame. Holding play time stops the engine's time but not this clock, and its wake
// requests are made in play time.
class TimeServiceTest : public ::testing::Test {
protected:
    // The engine keeps pointers to these three services, so they are declared before it and
    // destroyed after it.
    MemoryPrefs prefs;
    SeededRandom random;
    FakeDeviceClock device;
    Engine engine{Services{&prefs, &random, &device, nullptr}};
};

TEST_F(TimeServiceTest, StartsAtTheZeroDateAndTakesATime) {
    TimeService& clock = engine.root().createChild("timeService").addComponent<TimeService>();
    EXPECT_EQ(clock.GetTime().ticks(), 0);
    EXPECT_EQ(clock.GetTime().kind(), DateTimeKind::Unspecified);
    // The kind is checked along with the ticks, because the clock starts as Unspecified and has to
    // take over Utc from the time it is given.
    const DateTime set(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
    clock.UpdateTime(set);
    EXPECT_EQ(clock.GetTime().ticks(), set.ticks());
    EXPECT_EQ(clock.GetTime().kind(), DateTimeKind::Utc);
}

TEST_F(TimeServiceTest, ShowsTheWholeSecondsPassedAndTicksAtMostOnceAFrame) {
    TimeService& clock = engine.root().createChild("timeService").addComponent<TimeService>();
    std::vector<DateTime> seen;
    clock.onTimeChanged.addListener([&seen](DateTime time) { seen.push_back(time); });

    // 59 frames of a sixtieth make about 0.98 seconds, just short of a tick. Two more follow, so
    // that rounding in the sum cannot leave the total below one second.
    for (int i = 0; i < 59; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(seen.empty()) << "no tick before a whole second";
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], DateTime().addSeconds(1));

    // A long frame is one tick that catches up with all the time it took.
    engine.frame(2.5f);
    ASSERT_EQ(seen.size(), 2u);
    // 61 sixtieths and 2.5 seconds make about 3.52 seconds, so the clock shows 3 and the second in
    // between gets no tick of its own.
    EXPECT_EQ(seen[1], DateTime().addSeconds(3));
}

TEST_F(TimeServiceTest, RunsOnWhilePlayTimeIsHeld) {
    TimeService& clock = engine.root().createChild("timeService").addComponent<TimeService>();
    const DateTime server = DateTime::fromUnixMilliseconds(1'718'000'000'000);
    engine.frame(0.0f);
    clock.applyServerTime(server);
    engine.holdPlayTime();
    // 600 frames of half a second are 300 seconds for the clock, while the engine's time stays at
    // zero.
    for (int i = 0; i < 600; ++i) engine.frame(0.5f);
    engine.releasePlayTime();
    EXPECT_EQ(engine.time(), 0.0) << "the ad held play";
    EXPECT_EQ(clock.GetTime(), server.addSeconds(300)) << "but not time";
}

TEST_F(TimeServiceTest, AnHourOfHeldPlayAsksForAWakeOnceASecond) {
    engine.root().createChild("timeService").addComponent<TimeService>();
    engine.frame(0.0f);
    engine.holdPlayTime();
    for (int i = 0; i < 60 * 60; ++i) engine.frame(1.0f / 60.0f);
    // None of them comes due while play is held: one a frame would be 3,600.
    EXPECT_LE(engine.pendingWakeCount(), 62u);
    engine.releasePlayTime();
    // Two seconds of running play let the waiting requests come due and be cleared.
    for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_LE(engine.pendingWakeCount(), 2u);
}

TEST_F(TimeServiceTest, AsksToBeWokenForTheNextTick) {
    engine.root().createChild("timeService").addComponent<TimeService>();
    engine.frame(0.5f);
    ASSERT_TRUE(engine.nextWakeTime().has_value());
    // Half a second in, the next whole second is at 1.0 of play time, so an engine that sleeps
    // until then misses no tick.
    EXPECT_DOUBLE_EQ(*engine.nextWakeTime(), 1.0);
}

TEST_F(TimeServiceTest, KnowsWhetherItHoldsAServerTime) {
    TimeService& clock = engine.root().createChild("timeService").addComponent<TimeService>();
    EXPECT_FALSE(clock.holdsServerTime());
    const DateTime server = DateTime::fromUnixMilliseconds(1'718'000'000'000);
    clock.applyServerTime(server);
    EXPECT_TRUE(clock.holdsServerTime());
    clock.UpdateTime(server.addDays(1));
    EXPECT_TRUE(clock.holdsServerTime()) << "moving the clock keeps it a server time";
    clock.resetToZeroTime();
    EXPECT_FALSE(clock.holdsServerTime());
    EXPECT_EQ(clock.GetTime().ticks(), 0);
}

} // namespace
} // namespace glim
