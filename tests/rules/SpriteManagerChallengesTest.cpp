// The weekly challenge schedule served by the rules service.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "rules/SpriteManager.h"

namespace glim {
namespace {

using T = eChallengeType;
using D = DayOfWeek;

// One expected challenge. The step is both the index into the day's chain and the difficulty the
// record must carry; earnInSpins is nonzero just for the EarnInSpins rows.
struct Row {
    D day;
    std::int32_t step;
    T type;
    std::int32_t target, reward, earnInSpins;
};

class SpriteManagerChallengesTest : public ::testing::Test {
protected:
    MemoryPrefs prefs;
    // Declared after prefs because the engine is given its address: members are built in this
    // order and destroyed in reverse, so the store outlives the engine.
    Engine engine{Services{&prefs, nullptr, nullptr, nullptr}};
    SpriteManager& manager = engine.root().createChild("spriteManager").addComponent<SpriteManager>();
};

TEST_F(SpriteManagerChallengesTest, WeekSchedule) {
    // Three rows for each of the seven days, 21 in all. The reward depends on the step alone, 2000
    // * (step + 1), while type and target vary by day.
    const std::vector<Row> rows{
        {D::Sunday, 0, T::Spend, 2000, 2000, 0},        {D::Sunday, 1, T::LevelUp, 2, 4000, 0},
        {D::Sunday, 2, T::EarnInSpins, 10000, 6000, 70}, {D::Monday, 0, T::Spins, 10, 2000, 0},
        {D::Monday, 1, T::Spend, 8000, 4000, 0},        {D::Monday, 2, T::LevelUp, 10, 6000, 0},
        {D::Tuesday, 0, T::Earn, 3000, 2000, 0},        {D::Tuesday, 1, T::Spend, 8000, 4000, 0},
        {D::Tuesday, 2, T::EarnInSpins, 10000, 6000, 70}, {D::Wednesday, 0, T::LevelUp, 2, 2000, 0},
        {D::Wednesday, 1, T::Earn, 7500, 4000, 0},      {D::Wednesday, 2, T::LevelUp, 10, 6000, 0},
        {D::Thursday, 0, T::Spend, 4000, 2000, 0},      {D::Thursday, 1, T::EarnInSpins, 3000, 4000, 30},
        {D::Thursday, 2, T::Spins, 40, 6000, 0},        {D::Friday, 0, T::Earn, 4000, 2000, 0},
        {D::Friday, 1, T::LevelUp, 2, 4000, 0},         {D::Friday, 2, T::EarnInSpins, 10000, 6000, 70},
        {D::Saturday, 0, T::LevelUp, 2, 2000, 0},       {D::Saturday, 1, T::Spend, 8000, 4000, 0},
        {D::Saturday, 2, T::Spins, 40, 6000, 0},
    };
    const auto week = manager.getWeeklyChallenges();
    ASSERT_EQ(week.size(), 7u);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(dayOfWeekName(r.day)) + " step " + std::to_string(r.step));
        const auto& chain = week.at(r.day);
        // Fatal on purpose: a shorter chain would make the index below read past its end.
        ASSERT_EQ(chain.size(), 3u);
        const Challenge& c = chain[static_cast<std::size_t>(r.step)];
        EXPECT_EQ(c.difficulty, r.step);
        EXPECT_EQ(c.type, r.type);
        EXPECT_EQ(c.target, r.target);
        EXPECT_EQ(c.reward, r.reward);
        EXPECT_EQ(c.earnInSpins, r.earnInSpins);
        // The day's chain agrees with the week.
        EXPECT_EQ(manager.getDailyChallenge(r.day)[static_cast<std::size_t>(r.step)].target, r.target);
    }
}

TEST_F(SpriteManagerChallengesTest, EveryCallBuildsFreshRecords) {
    // The chain is changed through a local copy. If the manager handed out shared records, the
    // second call would return 999 instead of Monday's 10 spins.
    auto first = manager.getDailyChallenge(D::Monday);
    first[0].target = 999;
    EXPECT_EQ(manager.getDailyChallenge(D::Monday)[0].target, 10);
}

TEST_F(SpriteManagerChallengesTest, DayOutsideTheWeekHasNoChain) {
    // The cast makes a value that names no day; the answer must be an empty chain, not some other
    // day's.
    EXPECT_TRUE(manager.getDailyChallenge(static_cast<D>(7)).empty());
}

} // namespace
} // namespace glim
