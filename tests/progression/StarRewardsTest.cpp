// The star rewards through the real screen: the dots that say one is waiting, the counters'
// stars, collecting once, locked currencies, and the symbol collection.
#include <gtest/gtest.h>

#include <string>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "support/GameHarness.h"

namespace glim {
namespace {

// Drives the star rewards as a player would. Each test puts a save together in the prefs, launches
// the game on it, taps objects by their path and reads back what is shown, tinted, written or
// saved. The way in is always the same: the collection button opens the panel of counters, and a
// counter opens the reward lines of its currency. Prefs and screen belong to one harness per test,
// so a value saved midway is there for the taps that come after it. Both path prefixes end in a
// slash so that a child's name can be appended directly.
constexpr const char* kPanel = "modals/coinCollectionModal/";
constexpr const char* kModal = "modals/cryptoRewardModal/";
constexpr Color kWhite{1, 1, 1, 1};
// Tint of a star whose threshold is not reached, 44/255 or about 0.173 a channel. The locked
// currency test has a grey of its own, 40/255, and the two are not interchangeable.
constexpr Color kDark{44.0f / 255.0f, 44.0f / 255.0f, 44.0f / 255.0f, 1};

class StarRewardsTest : public ::testing::Test {
protected:
    // Writes the prefs first and launches last, so a test that needs further keys at launch sets
    // them before calling this. With opened at 0 Dogecoin is still locked; at 1 it answers.
    void launchWith(std::int32_t shiba, std::int32_t opened = 0) {
        game.prefs().setString("hasInited", "true");
        // The starting point of the payment check: 40 spins plus a reward of 50 make the 90
        // expected after collecting.
        game.prefs().setInt("spins", 40);
        game.prefs().setInt("ShibacoinCount", shiba);
        game.prefs().setInt("coinProgressionIndex", opened);
        game.launch();
    }
    bool shown(const std::string& path) { return game.object(path).activeInHierarchy(); }
    Color tint(const std::string& path) { return game.object(path).getComponent<Image>()->color(); }
    // Moves the game on by 0.1 after the tap, so the checks that follow see its result and not the
    // moment of the press.
    void tapAndWait(const std::string& path) {
        game.tap(path);
        game.advance(0.1);
    }
    // Counter("Shiba", "star1") gives modals/coinCollectionModal/coinCounterShiba/star1. The views
    // are turned into strings because a string and a string_view cannot be joined with +.
    std::string counter(std::string_view currency, std::string_view part) {
        return std::string(kPanel) + "coinCounter" + std::string(currency) + "/" + std::string(part);
    }
    // Hands out the live button, so a test can read its state and also force it.
    Button& line(std::string_view name) { return *game.object(std::string(kModal) + std::string(name)).getComponent<Button>(); }

    testing::GameHarness game;
};

// 6,000 coins reach the first Shiba threshold but not the second, which is 12,000, so exactly one
// star is lit and one line can be pressed.
TEST_F(StarRewardsTest, AReachedThresholdLightsItsStarAndOnlyItsLineCollects) {
    launchWith(6000);
    EXPECT_TRUE(shown("coinCollectionButton/dot"));
    tapAndWait("coinCollectionButton");
    EXPECT_TRUE(shown(counter("Shiba", "dotImage")));
    EXPECT_EQ(tint(counter("Shiba", "star1")), kWhite);
    EXPECT_EQ(tint(counter("Shiba", "star2")), kDark);
    EXPECT_EQ(tint(counter("Shiba", "star3")), kDark);
    EXPECT_EQ(game.object(counter("Shiba", "amount")).getComponent<Text>()->text(), "6,000");
    tapAndWait(std::string(kPanel) + "coinCounterShiba");
    EXPECT_TRUE(shown(std::string(kModal) + "rewardLineOneStar/dotImage"));
    EXPECT_TRUE(line("rewardLineOneStar").interactable());
    EXPECT_FALSE(line("rewardLineTwoStar").interactable());
    EXPECT_FALSE(line("rewardLineThreeStar").interactable());
    EXPECT_EQ(game.object(std::string(kModal) + "rewardLineTwoStar/targetText").getComponent<Text>()->text(), "12,000");
}

// Checks the dots from the inside out: the reward modal is closed before the counter's dot is
// read, and the panel before the dot on the main button.
TEST_F(StarRewardsTest, CollectingPaysOnceAndClearsTheDots) {
    launchWith(6000);
    tapAndWait("coinCollectionButton");
    tapAndWait(std::string(kPanel) + "coinCounterShiba");
    tapAndWait(std::string(kModal) + "rewardLineOneStar");
    EXPECT_EQ(game.prefs().getInt("spins"), 90);
    EXPECT_EQ(game.prefs().getString("hasCollectedReward1StarShiba"), "true");
    EXPECT_TRUE(shown(std::string(kModal) + "rewardLineOneStar/collectedText"));
    EXPECT_FALSE(shown(std::string(kModal) + "rewardLineOneStar/manaText"));
    EXPECT_EQ(game.object(std::string(kModal) + "animationObject").getComponent<Animator>()->currentState(), "EarnedMana");
    // A second press, even one that bypasses the disabled button, finds the flag.
    line("rewardLineOneStar").setInteractable(true);
    // Calls the button directly instead of tapping the screen. If the saved flag were not
    // consulted, a second payment of 50 would take the spins from 90 to 140.
    line("rewardLineOneStar").click();
    EXPECT_EQ(game.prefs().getInt("spins"), 90);
    // The collected amount stays; only the dots go.
    EXPECT_EQ(game.prefs().getInt("ShibacoinCount"), 6000);
    tapAndWait(std::string(kModal) + "closeButton");
    EXPECT_FALSE(shown(counter("Shiba", "dotImage")));
    tapAndWait(std::string(kPanel) + "closeButton");
    EXPECT_FALSE(shown("coinCollectionButton/dot"));
}

TEST_F(StarRewardsTest, ALockedCurrencyIsGreyStarlessAndInert) {
    // A million coins rule out a low balance as the reason the counter stays inert; what holds it
    // back is the progression index of 0.
    game.prefs().setInt("DogecoincoinCount", 1000000);
    launchWith(0);
    tapAndWait("coinCollectionButton");
    const Color grey{40.0f / 255.0f, 40.0f / 255.0f, 40.0f / 255.0f, 1};
    EXPECT_EQ(tint(std::string(kPanel) + "coinCounterDogecoin"), grey);
    EXPECT_EQ(tint(counter("Dogecoin", "cryptoImage")), grey);
    EXPECT_FALSE(shown(counter("Dogecoin", "star1")));
    tapAndWait(std::string(kPanel) + "coinCounterDogecoin");
    EXPECT_FALSE(shown("modals/cryptoRewardModal"));
    // Opened, the same counter answers.
    game.prefs().setInt("coinProgressionIndex", 1);
    // The panel is closed and opened again after the index changes, so the test does not ask an
    // already open panel to notice the new value.
    tapAndWait(std::string(kPanel) + "closeButton");
    tapAndWait("coinCollectionButton");
    tapAndWait(std::string(kPanel) + "coinCounterDogecoin");
    EXPECT_TRUE(shown("modals/cryptoRewardModal"));
}

TEST_F(StarRewardsTest, TheSymbolCollectionCountsThreeOfAKindsAndFadesTheUnwon) {
    // Only the third symbol gets a count. The first has no saved key and so covers the default,
    // shown as x0 at 0.6 opacity.
    game.prefs().setInt("numberOfCoinsPosition3", 1234);
    launchWith(0);
    tapAndWait("coinCollectionButton");
    tapAndWait(std::string(kPanel) + "symbolCollectionButton");
    ASSERT_TRUE(shown("modals/symbolCollection"));
    EXPECT_EQ(game.object("modals/symbolCollection/item1/coinName").getComponent<Text>()->text(), "x0");
    EXPECT_FLOAT_EQ(tint("modals/symbolCollection/item1").a, 0.6f);
    EXPECT_EQ(game.object("modals/symbolCollection/item3/coinName").getComponent<Text>()->text(), "x1,234");
    EXPECT_FLOAT_EQ(tint("modals/symbolCollection/item3").a, 1.0f);
    tapAndWait("modals/symbolCollection/closeButton");
    EXPECT_TRUE(shown("modals/coinCollectionModal"));
}

} // namespace
} // namespace glim
