// The game clock's shared instance: the first one is kept, later ones remove themselves, and
// the instance goes away with its object.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

class TimeServiceTest : public ::testing::Test {
protected:
    MemoryPrefs prefs;
    SeededRandom random;
    Engine engine{Services{&prefs, &random, nullptr, nullptr}};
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
    EXPECT_EQ(clock.nextUpdate, 1);
    const DateTime set(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
    clock.UpdateTime(set);
    EXPECT_EQ(clock.GetTime().ticks(), set.ticks());
    EXPECT_EQ(clock.GetTime().kind(), DateTimeKind::Utc);
}

} // namespace
} // namespace glim
