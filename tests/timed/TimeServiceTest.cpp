// The game clock's shared instance: the first one is kept, later ones remove themselves, and
// the instance goes away with its object.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/FakeDeviceClock.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

class TimeServiceTest : public ::testing::Test {
protected:
    MemoryPrefs prefs;
    SeededRandom random;
    FakeDeviceClock device;
    Engine engine{Services{&prefs, &random, &device, nullptr}};
};

TEST_F(TimeServiceTest, TheFirstInstanceIsKeptAndDuplicatesRemoveThemselves) {
    ASSERT_EQ(TimeService::Instance(), nullptr);
    TimeService& first = engine.root().createChild("timeService").addComponent<TimeService>();
    EXPECT_EQ(TimeService::Instance(), &first);

    engine.root().createChild("laterTimeService").addComponent<TimeService>();
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(TimeService::Instance(), &first);
    EXPECT_EQ(engine.find("laterTimeService"), nullptr);
    EXPECT_NE(engine.find("timeService"), nullptr);
}

TEST_F(TimeServiceTest, DestroyingTheInstanceClearsIt) {
    SceneObject& object = engine.root().createChild("timeService");
    object.addComponent<TimeService>();
    object.destroy();
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(TimeService::Instance(), nullptr);

    // A later one may take its place.
    TimeService& next = engine.root().createChild("nextTimeService").addComponent<TimeService>();
    EXPECT_EQ(TimeService::Instance(), &next);
}

TEST_F(TimeServiceTest, AnEngineTornDownLeavesNoInstance) {
    {
        MemoryPrefs otherPrefs;
        SeededRandom otherRandom;
        Engine other{Services{&otherPrefs, &otherRandom, nullptr, nullptr}};
        other.root().createChild("timeService").addComponent<TimeService>();
        ASSERT_NE(TimeService::Instance(), nullptr);
    }
    EXPECT_EQ(TimeService::Instance(), nullptr);
}

TEST_F(TimeServiceTest, StartsAtTheZeroDateAndTakesATime) {
    TimeService& clock = engine.root().createChild("timeService").addComponent<TimeService>();
    EXPECT_EQ(clock.GetTime().ticks(), 0);
    EXPECT_EQ(clock.GetTime().kind(), DateTimeKind::Unspecified);
    const DateTime set(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
    clock.UpdateTime(set);
    EXPECT_EQ(clock.GetTime().ticks(), set.ticks());
    EXPECT_EQ(clock.GetTime().kind(), DateTimeKind::Utc);
}

TEST_F(TimeServiceTest, ShowsTheWholeSecondsPassedAndTicksAtMostOnceAFrame) {
    TimeService& clock = engine.root().createChild("timeService").addComponent<TimeService>();
    std::vector<DateTime> seen;
    clock.onTimeChanged.addListener([&seen](DateTime time) { seen.push_back(time); });

    for (int i = 0; i < 59; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(seen.empty()) << "no tick before a whole second";
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], DateTime().addSeconds(1));

    // A long frame is one tick that catches up with all the time it took.
    engine.frame(2.5f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], DateTime().addSeconds(3));
}

TEST_F(TimeServiceTest, RunsOnWhilePlayTimeIsHeld) {
    TimeService& clock = engine.root().createChild("timeService").addComponent<TimeService>();
    const DateTime server = DateTime::fromUnixMilliseconds(1'718'000'000'000);
    engine.frame(0.0f);
    clock.applyServerTime(server);
    engine.holdPlayTime();
    for (int i = 0; i < 600; ++i) engine.frame(0.5f);
    engine.releasePlayTime();
    EXPECT_EQ(engine.time(), 0.0) << "the ad held play";
    EXPECT_EQ(clock.GetTime(), server.addSeconds(300)) << "but not time";
}

TEST_F(TimeServiceTest, AsksToBeWokenForTheNextTick) {
    engine.root().createChild("timeService").addComponent<TimeService>();
    engine.frame(0.5f);
    ASSERT_TRUE(engine.nextWakeTime().has_value());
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
