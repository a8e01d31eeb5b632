// Start-up of the game controller: seeding the save on the first launch, repairing it on
// every launch, the developer panel switch and the coin helpers.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "rules/SpriteManager.h"
#include "services/AdsManager.h"
#include "core/Scroller.h"
#include "scene/SceneArt.h"
#include "support/GameHarness.h"

namespace glim {
namespace {

using testing::GameHarness;

// Copies the store into an ordered map so a test can compare the whole save in one go: a missing
// key, an extra key or a wrong value each breaks the equality. The optional from find is
// dereferenced unchecked because every key comes from keys() of the same store.
std::map<std::string, PrefValue> everything(const MemoryPrefs& prefs) {
    std::map<std::string, PrefValue> all;
    for (const auto& key : prefs.keys()) all.emplace(key, *prefs.find(key));
    return all;
}

// Comparing whole maps also pins what launch must not write, so a new key stored during a first
// launch fails here until it is added to the list. Note that hasInited is held as text, not as a
// number.
TEST(SlotMachineStart, FirstLaunchSeedsExactlyTheListedKeys) {
    GameHarness game;
    game.launch();
    const std::map<std::string, PrefValue> expected = {
        {"piggyBreakCoins", 300000},  {"coins", 50000},          {"spins", 100},
        {"currentMultiplierIndex", 0}, {"currentCryptoIndex", 0}, {"hasInited", std::string("true")},
        {"ShibacoinCount", 0},         {"DogecoincoinCount", 0},  {"MorenocoinCount", 0},
        {"CardanocoinCount", 0},       {"TethercoinCount", 0},    {"LitecoincoinCount", 0},
        {"EtheriumcoinCount", 0},      {"BitcoincoinCount", 0},
    };
    EXPECT_EQ(everything(game.prefs()), expected);
}

TEST(SlotMachineStart, LaterLaunchSkipsSeedingButRepairsThePiggyBank) {
    struct Case {
        std::int32_t stored;
        std::int32_t expected;
    };
    // The cases sit on both sides of the floor: 299999 is lifted to 300000, while 300000 and
    // 500000 stay as stored. The repair therefore raises a low value and never caps a high one.
    for (const Case c : {Case{100000, 300000}, Case{299999, 300000}, Case{300000, 300000}, Case{500000, 500000}}) {
        GameHarness game;
        game.prefs().setString("hasInited", "true");
        game.prefs().setInt("coins", 1234);
        game.prefs().setInt("piggyBreakCoins", c.stored);
        game.launch();
        EXPECT_EQ(game.prefs().getInt("piggyBreakCoins"), c.expected) << "stored " << c.stored;
        EXPECT_EQ(game.prefs().getInt("coins"), 1234);
        // Spins was never set here, and seeding would have written 100, so its absence proves that
        // seeding was skipped rather than that it happened to store equal values.
        EXPECT_FALSE(game.prefs().find("spins").has_value());
    }
}

// The flag is compared with exact case. "True" leads to a full seeding, which replaces the 7 coins
// with 50000 and rewrites the flag as "true".
TEST(SlotMachineStart, AnyOtherTextThanTrueCountsAsNotSeeded) {
    GameHarness game;
    game.prefs().setString("hasInited", "True");
    game.prefs().setInt("coins", 7);
    game.launch();
    EXPECT_EQ(game.prefs().getInt("coins"), 50000);
    EXPECT_EQ(game.prefs().getString("hasInited"), "true");
}

TEST(SlotMachineStart, MeasuresTheReelsAndLoadsTheBet) {
    GameHarness game;
    // Without this flag the launch would seed the save and put currentMultiplierIndex back to 0,
    // losing the 2 stored next.
    game.prefs().setString("hasInited", "true");
    game.prefs().setInt("currentMultiplierIndex", 2);
    game.prefs().setInt("coinProgressionIndex", 6);
    game.launch();
    SlotMachine& machine = game.slotMachine();
    EXPECT_FLOAT_EQ(machine.imageHeight, kSymbolSize);
    // Measured before the reels park their main strips above the window.
    EXPECT_FLOAT_EQ(machine.originalScrollPosition, machine.positionsLeftScroll->originalPosition);
    // Start and end are expected to be the same value here, both taken from the left main strip's
    // original position.
    EXPECT_FLOAT_EQ(machine.originalScrollEndPosition, machine.positionsLeftScroll->originalPosition);
    EXPECT_EQ(machine.currentMultiplierIndex, 2);
    EXPECT_EQ(machine.multiplierArray, (std::vector<std::int32_t>{100, 200, 300, 500}));
    EXPECT_TRUE(machine.isAbleToSpin);
    EXPECT_EQ(AdsManager::Instance()->counter, 8);
}

// A step of -1 stands for everything collected and hides the image; 0 and 2 both show it. The save
// is unseeded in each round, but todaysChallengeStep is not among the seeded keys, so the value
// set here survives the launch.
TEST(SlotMachineStart, AllChallengesCollectedHidesTheMarker) {
    for (const std::int32_t step : {-1, 0, 2}) {
        GameHarness game;
        game.prefs().setInt("todaysChallengeStep", step);
        game.launch();
        EXPECT_EQ(game.object("dailyChallengeButton/dailyChallengeActiveImage").activeSelf(), step != -1) << step;
    }
}

TEST(SlotMachineStart, WithoutCheatModeThePanelAndItsButtonNeverShow) {
    GameHarness game;
    game.launch();
    EXPECT_FALSE(game.object("cheatsButton").activeInHierarchy());
    EXPECT_FALSE(game.object("modals/cheatLayer").activeInHierarchy());
}

TEST(SlotMachineStart, WithCheatModeTheButtonFlipsThePanel) {
    GameHarness game({.cheatMode = true});
    game.launch();
    ASSERT_TRUE(game.object("cheatsButton").activeInHierarchy());
    EXPECT_FALSE(game.object("modals/cheatLayer").activeInHierarchy());
    game.tap("cheatsButton");
    EXPECT_TRUE(game.object("modals/cheatLayer").activeInHierarchy());
    // Its button now lies under the backdrop; the panel's own close button flips it back.
    game.tap("modals/cheatLayer/closeButton");
    EXPECT_FALSE(game.object("modals/cheatLayer").activeInHierarchy());
    // Direct calls check the flip itself, apart from the buttons: the first opens the closed
    // panel, the second closes it again.
    game.slotMachine().toggleCheatLayer();
    EXPECT_TRUE(game.object("modals/cheatLayer").activeInHierarchy());
    game.slotMachine().toggleCheatLayer();
    EXPECT_FALSE(game.object("modals/cheatLayer").activeInHierarchy());
}

TEST(SlotMachineStart, ResetRewritesOnlyTheSeededKeys) {
    GameHarness game;
    game.launch();
    MemoryPrefs& prefs = game.prefs();
    prefs.setInt("coins", 1);
    prefs.setInt("spins", 2);
    // Well above the 300000 floor, which a launch would leave alone, so the drop to 300000 below
    // can only come from the reset.
    prefs.setInt("piggyBreakCoins", 900000);
    prefs.setInt("coinProgressionIndex", 3);
    prefs.setInt("numberOfSpins", 44);
    prefs.setInt("DogecoincoinCount", 55);
    prefs.setString("lastTimeGotGift", "5248000000000000000");
    game.slotMachine().currentMultiplierIndex = 1;

    game.slotMachine().resetAllData();

    EXPECT_EQ(prefs.getInt("coins"), 50000);
    EXPECT_EQ(prefs.getInt("spins"), 100);
    EXPECT_EQ(prefs.getInt("piggyBreakCoins"), 300000);
    EXPECT_EQ(prefs.getInt("DogecoincoinCount"), 0);
    EXPECT_EQ(prefs.getInt("coinProgressionIndex"), 3);
    EXPECT_EQ(prefs.getInt("numberOfSpins"), 44);
    EXPECT_EQ(prefs.getString("lastTimeGotGift"), "5248000000000000000");
    // The reset works on the save; the index the running controller holds in memory keeps its
    // value.
    EXPECT_EQ(game.slotMachine().currentMultiplierIndex, 1);
    // The bets follow the level, which the reset leaves alone.
    EXPECT_EQ(game.slotMachine().multiplierArray, (std::vector<std::int32_t>{100, 200, 300}));
}

// The sum is not clamped at zero: 50000 - 60000 gives -10000, and adding 25 gives -9975.
TEST(SlotMachineStart, AddToCoinCountChangesOnlyTheSave) {
    GameHarness game;
    game.launch();
    game.slotMachine().addToCoinCount(-60000);
    EXPECT_EQ(game.prefs().getInt("coins"), -10000);
    game.slotMachine().addToCoinCount(25);
    EXPECT_EQ(game.prefs().getInt("coins"), -9975);
}

TEST(SlotMachineStart, ADuplicateRulesServiceLeavesTheFirstInPlace) {
    GameHarness game;
    game.launch();
    SpriteManager* first = SpriteManager::Instance();
    ASSERT_EQ(first, game.screen().spriteManager);
    SceneObject& later = game.engine().root().createChild("laterSpriteManager");
    later.addComponent<SpriteManager>();
    game.frame();
    EXPECT_EQ(SpriteManager::Instance(), first);
    // Searched by name instead of through the reference, which must not be used once its object
    // has been destroyed.
    EXPECT_EQ(game.engine().find("laterSpriteManager"), nullptr);
}

TEST(SlotMachineStart, ASceneWithoutTheReelsIsRefusedByNameAtStart) {
    MemoryPrefs prefs;
    SeededRandom random;
    Engine engine{Services{&prefs, &random, nullptr, nullptr}};
    engine.root().createChild("spriteManager").addComponent<SpriteManager>();
    SlotMachine& machine = engine.root().createChild("slotMachine").addComponent<SlotMachine>();
    // The one reel reference that is set, so the error must leave it out while naming those still
    // missing.
    machine.scrollerLeft = &engine.root().createChild("scrollerLeft");
    try {
        machine.start();
        // Reached only if start() returns normally; without it a missing exception would skip the
        // checks in the handler unnoticed.
        ADD_FAILURE() << "started without reels";
    } catch (const std::logic_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("positionsLeftScroll"), std::string::npos) << message;
        EXPECT_NE(message.find("scrollerRightEnd"), std::string::npos) << message;
        // The trailing comma limits the search to this exact entry in the list, since a longer
        // name beginning with scrollerLeft would otherwise match too.
        EXPECT_EQ(message.find("scrollerLeft,"), std::string::npos) << message;
    }
    EXPECT_FALSE(prefs.find("hasInited").has_value());  // refused before touching the save
}

} // namespace
} // namespace glim
