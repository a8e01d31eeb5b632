// The bet controls through the real screen: raise stops at the highest bet, lower wraps, max
// bet, the click, the stored choice, the analytics events, and a stored choice that no longer
// names a bet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SlotMachine.h"
#include "platform/Text.h"
#include "support/GameHarness.h"

namespace glim {
namespace {

using testing::GameHarness;
using Lines = std::vector<std::string>;

constexpr const char* kRaise = "increaseMultiplierButton";
constexpr const char* kLower = "decreaseMultiplierButton";
constexpr const char* kMax = "maxBetButton";

// A returning player at a level; storedIndex < -100 leaves the bet key out of the save.
void launch(GameHarness& game, std::int32_t level, std::int32_t storedIndex) {
    // The save is written before launch() because start-up reads it, including the stored bet
    // index. A key set afterwards would miss that first read.
    game.prefs().setString("hasInited", "true");
    game.prefs().setInt("coinProgressionIndex", level);
    game.prefs().setInt("spins", 100);
    game.prefs().setInt("numberOfSpins", 1000);
    // The cut-off sits far below zero so that a small negative index such as -3 can still be
    // stored as a bad choice, while -1000 means no key at all.
    if (storedIndex >= -100) game.prefs().setInt("currentMultiplierIndex", storedIndex);
    game.launch();
}

std::string betLabel(GameHarness& game) { return game.object("multiplierText").getComponent<Text>()->text(); }

TEST(SlotMachineBets, EachControlClicksStoresReportsAndShowsTheNewBet) {
    struct Case {
        std::int32_t level;  // 6: 100, 200, 300, 500; 0: 100 only
        std::int32_t from;
        const char* button;
        std::int32_t to;
        const char* label;
        const char* event;
    };
    // The label is the bet divided by 100, so index 3 at level 6 is bet 500 and "X5". A raise at
    // the top and any control at level 0 leave the index alone, yet the click, the store and the
    // event are still expected.
    const Case cases[] = {
        {6, 3, kRaise, 3, "X5", R"(increasedBet {"bet":500})"},
        {6, 0, kRaise, 1, "X2", R"(increasedBet {"bet":200})"},
        {6, 2, kRaise, 3, "X5", R"(increasedBet {"bet":500})"},
        {6, 0, kLower, 3, "X5", R"(decreasedBet {"bet":500})"},
        {6, 2, kLower, 1, "X2", R"(decreasedBet {"bet":200})"},
        {6, 0, kMax, 3, "X5", "maxBetClicked"},
        {6, 3, kMax, 3, "X5", "maxBetClicked"},
        {0, 0, kRaise, 0, "X1", R"(increasedBet {"bet":100})"},
        {0, 0, kLower, 0, "X1", R"(decreasedBet {"bet":100})"},
        {0, 0, kMax, 0, "X1", "maxBetClicked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " at level " << c.level << " from " << c.from);
        GameHarness game;
        // The max-bet cases start without a stored choice, so the store is seen to be written.
        launch(game, c.level, c.button == kMax ? -1000 : c.from);
        // With no stored choice, the starting index is set here instead. Comparing the pointers
        // works because the table holds kMax itself, not another copy of its text.
        if (c.button == kMax) game.slotMachine().updateMultiplier(c.from);
        // Drops whatever start-up reported, so the list compared below holds the tap's event and
        // nothing else.
        game.analytics().clear();
        const int clicks = game.audio().playCount("click");
        game.tap(c.button);
        EXPECT_EQ(game.audio().playCount("click"), clicks + 1);
        EXPECT_EQ(game.slotMachine().currentMultiplierIndex, c.to);
        // find() gives an optional, so a key that was never written fails here even when the
        // expected index is 0.
        EXPECT_EQ(game.prefs().find("currentMultiplierIndex"), std::optional<PrefValue>{c.to});
        EXPECT_EQ(betLabel(game), c.label);
        EXPECT_EQ(game.analytics().lines(), Lines{c.event});
    }
}

TEST(SlotMachineBets, RepeatedRaisesStopAtTheHighestAndLowersWrap) {
    GameHarness game;
    launch(game, 6, 0);
    game.analytics().clear();
    // From index 0 the five taps give 1, 2, 3, 3, 3, and the two that cannot go higher still
    // report 500.
    for (int i = 0; i < 5; ++i) game.tap(kRaise);
    EXPECT_EQ(game.analytics().lines(), (Lines{R"(increasedBet {"bet":200})", R"(increasedBet {"bet":300})",
                                               R"(increasedBet {"bet":500})", R"(increasedBet {"bet":500})",
                                               R"(increasedBet {"bet":500})"}));
    EXPECT_EQ(game.prefs().getInt("currentMultiplierIndex"), 3);
    // From index 3 the four taps give 2, 1, 0 and then wrap to 3, which ends on the label it
    // started from.
    for (int i = 0; i < 4; ++i) game.tap(kLower);
    EXPECT_EQ(betLabel(game), "X5");
    EXPECT_EQ(game.prefs().getInt("currentMultiplierIndex"), 3);
    EXPECT_EQ(game.audio().playCount("click"), 9);
}

TEST(SlotMachineBets, TheChoiceSurvivesARestart) {
    // Declared outside the block so the values outlive the first game, which is destroyed before
    // the second one starts.
    MemoryPrefs kept;
    {
        GameHarness game;
        launch(game, 6, 0);
        game.tap(kRaise);
        game.tap(kRaise);
        ASSERT_EQ(betLabel(game), "X3");
        kept.assign(game.prefs().values());
    }
    GameHarness next;
    next.prefs().assign(kept.values());
    next.launch();
    EXPECT_EQ(betLabel(next), "X3");
    EXPECT_EQ(next.slotMachine().currentBet(), 300);
    next.tap("spinButton");
    // A spin costs the bet divided by 100: bet 300 takes 3 of the 100 spins carried over in the
    // save.
    EXPECT_EQ(next.prefs().getInt("spins"), 97);
}

TEST(SlotMachineBets, StartUpKeepsTheStoredChoiceInsideTheList) {
    struct Case {
        std::int32_t level;
        std::int32_t stored;
        std::int32_t index;
        const char* label;
        std::int32_t manaCost;
    };
    // An index outside the level's list moves to the nearest end: 7 becomes 3 at level 6, 3
    // becomes 2 at level 3, and -3 becomes 0. Indexes already inside stay as they are.
    const Case cases[] = {
        {0, 7, 0, "X1", 1}, {0, -3, 0, "X1", 1}, {6, 7, 3, "X5", 5}, {6, -3, 0, "X1", 1},
        {3, 3, 2, "X3", 3}, {1, 1, 1, "X2", 2},  {6, 3, 3, "X5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " stored " << c.stored);
        GameHarness game;
        launch(game, c.level, c.stored);
        EXPECT_EQ(betLabel(game), c.label);
        EXPECT_EQ(game.slotMachine().currentMultiplierIndex, c.index);
        // Checked before any tap, so it is start-up itself that writes the corrected index back.
        EXPECT_EQ(game.prefs().getInt("currentMultiplierIndex"), c.index);
        game.tap("spinButton");
        EXPECT_FALSE(game.slotMachine().isAbleToSpin);
        EXPECT_EQ(game.prefs().getInt("spins"), 100 - c.manaCost);
        game.advance(2.5);
        // The amount gambled is the bet itself, so X5 costs 5 spins and adds 500.
        EXPECT_EQ(game.prefs().getInt("totalGambled"), c.manaCost * 100);
    }
}

TEST(SlotMachineBets, ARefreshAfterALevelUpKeepsTheChosenBet) {
    GameHarness game;
    launch(game, 0, 0);
    // The level changes under a running game, so the bet list grows from 100 alone to 100 and 200
    // only once updateData() runs. Index 0 stays chosen, and the raise can then reach 200.
    game.prefs().setInt("coinProgressionIndex", 1);
    game.slotMachine().updateData();
    EXPECT_EQ(game.slotMachine().multiplierArray, (std::vector<std::int32_t>{100, 200}));
    EXPECT_EQ(betLabel(game), "X1");
    game.tap(kRaise);
    EXPECT_EQ(betLabel(game), "X2");
    game.tap("spinButton");
    EXPECT_EQ(game.prefs().getInt("spins"), 98);
}

} // namespace
} // namespace glim
