// Opening currencies on the crypto map and switching between them, through the real screen:
// what an unlock costs and changes, what it refuses, the level-up it is, that both show the
// played coin everywhere it is drawn, and that a switch never changes the payout of a spin
// already paid for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SpinFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/MemoryAnalytics.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "progression/CoinProgressionModal.h"
#include "progression/ProgressionItem.h"
#include "rules/Constants.h"
#include "scene/ScenePath.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

constexpr const char* kRows = "modals/coinProgressionModal/scrollView/content/scrollviewContent/";

using ::testing::_;
using ::testing::Each;
using ::testing::Pair;

// Path to picture of everything that draws the played coin: every reel cell of both strips
// that holds the crypto symbol, the pay table's crypto card and the coin over the reels.
std::map<std::string, std::string> playedCoinPictures(testing::GameHarness& game) {
    std::map<std::string, std::string> pictures;
    auto add = [&](const SceneObject& object) {
        pictures[ScenePath::of(object)] = object.getComponent<Image>()->sprite().id;
    };
    const SlotMachine& machine = game.slotMachine();
    for (const Scroller* reel : {machine.positionsLeftScroll, machine.positionsMiddleScroll, machine.positionsRightScroll})
        for (const SexPosition* cell : reel->positions)
            if (cell->position == eSexPosition::Position5) add(cell->object());
    add(game.object("payTable/position5/positionImage"));
    add(game.object("cryptoImage"));
    return pictures;
}

class SlotMachineProgressionTest : public SpinFixture {
protected:
    void launchWith(std::int32_t coins, std::int32_t shiba) {
        game.prefs().setInt("ShibacoinCount", shiba);
        starRewardsCollected(game);
        launchPlayer(game, {.coins = coins});
    }
    void openMap() {
        game.tap("cryptoMapButton");
        game.advance(0.1);
    }
    std::string row(std::string_view currency, std::string_view part = {}) {
        std::string path = std::string(kRows) + std::string(currency);
        if (!part.empty()) path += "/" + std::string(part);
        return path;
    }
    bool shown(const std::string& path) { return game.object(path).activeInHierarchy(); }
    std::string text(const std::string& path) { return game.object(path).getComponent<Text>()->text(); }
};

TEST_F(SlotMachineProgressionTest, FirstRunShowsOnlyShibaOpenAndDogecoinsPrice) {
    launchWith(0, 0);
    openMap();
    EXPECT_FALSE(shown(row("Shiba", "lockImage")));
    EXPECT_FALSE(shown(row("Shiba", "buyImage")));
    EXPECT_EQ(game.object(row("Shiba", "progressionImage")).getComponent<Image>()->color(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(shown(row("Dogecoin", "lockImage")));
    EXPECT_TRUE(shown(row("Dogecoin", "buyImage")));
    EXPECT_EQ(text(row("Dogecoin", "buyImage/coinsText")), "80,000");
    EXPECT_EQ(text(row("Dogecoin", "buyImage/cryptoText")), "6,000");
    EXPECT_EQ(game.object(row("Dogecoin", "buyImage/cryptoImage")).getComponent<Image>()->sprite().id, "crypto/shiba");
    for (const char* locked : {"Moreno", "Cardano", "Tether", "Litecoin", "Etherium", "Bitcoin"}) {
        EXPECT_TRUE(shown(row(locked, "lockImage"))) << locked;
        EXPECT_FALSE(shown(row(locked, "buyImage"))) << locked;
        EXPECT_LT(game.object(row(locked, "progressionImage")).getComponent<Image>()->color().r, 0.5f) << locked;
    }
}

TEST_F(SlotMachineProgressionTest, AnUnlockOneShortChangesNothing) {
    const struct {
        std::int32_t coins, shiba;
    } cases[] = {{80000, 5999}, {79999, 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.shiba) + " Shiba");
        game.prefs().setInt("coinProgressionIndex", 0);
        if (!game.launched()) launchWith(c.coins, c.shiba);
        game.prefs().setInt("coins", c.coins);
        game.prefs().setInt("ShibacoinCount", c.shiba);
        openMap();
        game.tap(row("Dogecoin", "buyImage/unlockButton"));
        game.advance(0.1);
        EXPECT_EQ(pref("coins"), c.coins);
        EXPECT_EQ(pref("ShibacoinCount"), c.shiba);
        EXPECT_EQ(pref("coinProgressionIndex"), 0);
        EXPECT_EQ(pref("currentCryptoIndex"), 0);
        EXPECT_TRUE(game.object("modals/coinProgressionModal").activeSelf());
        game.tap("modals/coinProgressionModal/closeButton");
        game.advance(0.1);
    }
}

TEST_F(SlotMachineProgressionTest, AnExactUnlockPaysOpensSwitchesAndAnnouncesTheLevel) {
    launchWith(80000, 6000);
    openMap();
    game.tap(row("Dogecoin", "buyImage/unlockButton"));
    EXPECT_EQ(pref("coins"), 0);
    EXPECT_EQ(pref("ShibacoinCount"), 0);
    EXPECT_EQ(pref("coinProgressionIndex"), 1);
    EXPECT_EQ(pref("currentCryptoIndex"), 1);
    EXPECT_EQ(machine().multiplierArray, (std::vector<std::int32_t>{100, 200}));
    EXPECT_EQ(game.object("cryptoImage").getComponent<Image>()->sprite().id, "crypto/dogecoin");
    EXPECT_FALSE(game.object("modals/coinProgressionModal").activeSelf());
    EXPECT_EQ(game.analytics().events().back(),
              (AnalyticsEvent{"levelUp", {{"level", AnalyticsValue{std::int32_t{1}}}}}));
    // The switch plays first; the level-up waits for it so neither hides the other.
    game.advance(1.0);
    EXPECT_NE(game.engine().find("modals/cryptoSwitchAnimation"), nullptr);
    EXPECT_FALSE(game.object("modals/levelingUpModal").activeSelf());
    game.advance(1.1);
    EXPECT_EQ(game.engine().find("modals/cryptoSwitchAnimation"), nullptr);
    EXPECT_TRUE(game.object("modals/levelingUpModal").activeSelf());
    EXPECT_EQ(text("modals/levelingUpModal/nextLevelText"), "1");
    EXPECT_EQ(text("modals/levelingUpModal/maxBetIncreasedText"), "Max bet increased!");
    EXPECT_EQ(game.analytics().count("levelUp"), 1u);
}

TEST_F(SlotMachineProgressionTest, ALevelThatOpensNoBetLeavesTheNoticeOut) {
    // Level 2 keeps the bets of level 1.
    game.prefs().setInt("coinProgressionIndex", 1);
    game.prefs().setInt("currentCryptoIndex", 1);
    game.prefs().setInt("DogecoincoinCount", Constants::cryptoData3.previousCoinsToUnlock);
    launchWith(Constants::cryptoData3.coinsToUnlock, 0);
    machine().handleLock(eCryptoCurrency::Moreno);
    game.advance(2.2);
    EXPECT_EQ(pref("coinProgressionIndex"), 2);
    EXPECT_EQ(text("modals/levelingUpModal/nextLevelText"), "2");
    EXPECT_FALSE(game.object("modals/levelingUpModal/maxBetIncreasedText").activeSelf());
}

TEST_F(SlotMachineProgressionTest, OpenedRowsSwitchAndLockedRowsDoNothing) {
    game.prefs().setInt("coinProgressionIndex", 1);
    game.prefs().setInt("currentCryptoIndex", 1);
    launchWith(0, 0);
    openMap();
    // The map opens on the next unlock; Shiba is down the list.
    game.engine().input().wheel({540.0f, 900.0f}, -100.0f);
    game.frame();
    game.tap(row("Shiba"));
    EXPECT_EQ(pref("currentCryptoIndex"), 0);
    EXPECT_FALSE(game.object("modals/coinProgressionModal").activeSelf());
    game.advance(2.1);
    EXPECT_EQ(game.object("cryptoImage").getComponent<Image>()->sprite().id, "crypto/shiba");

    machine().handleSwitchCrypto(eCryptoCurrency::Moreno);
    EXPECT_EQ(pref("currentCryptoIndex"), 0);
    EXPECT_EQ(game.engine().find("modals/cryptoSwitchAnimation"), nullptr);
}

// Both ways of changing the played currency, tapped on the map: every picture that showed the
// old coin shows the new one at once, after the switch animation, and in the next run.
TEST(SlotMachineProgressionPictures, UnlockAndSwitchShowTheNewCoinOnTheReelsAndThePayTable) {
    const struct {
        const char* what;
        std::int32_t opened, played, coins, shiba;
        std::string tap, before, after;
    } cases[] = {
        {"switch from Moreno", 2, 2, 0, 0, std::string(kRows) + "Shiba", "crypto/moreno", "crypto/shiba"},
        {"unlock of Dogecoin", 0, 0, 80000, 6000, std::string(kRows) + "Dogecoin/buyImage/unlockButton",
         "crypto/shiba", "crypto/dogecoin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::GameHarness game;
        game.prefs().setInt("coinProgressionIndex", c.opened);
        game.prefs().setInt("currentCryptoIndex", c.played);
        game.prefs().setInt("ShibacoinCount", c.shiba);
        launchPlayer(game, {.coins = c.coins});
        const auto before = playedCoinPictures(game);
        // The seeded draw leaves the crypto symbol on some cells, so the reels are part of it.
        ASSERT_GT(before.size(), 5u);
        ASSERT_THAT(before, Each(Pair(_, c.before)));

        game.tap("cryptoMapButton");
        game.advance(0.1);
        // The list at its start, where Shiba and Dogecoin are.
        game.engine().input().wheel({540.0f, 900.0f}, -100.0f);
        game.frame();
        game.tap(c.tap);
        EXPECT_EQ(playedCoinPictures(game).size(), before.size());
        EXPECT_THAT(playedCoinPictures(game), Each(Pair(_, c.after)));
        game.advance(2.2);
        EXPECT_THAT(playedCoinPictures(game), Each(Pair(_, c.after)));

        testing::GameHarness next;
        next.prefs().assign(game.prefs().values());
        next.launch();
        EXPECT_THAT(playedCoinPictures(next), Each(Pair(_, c.after)));
    }
}

TEST_F(SlotMachineProgressionTest, BitcoinNeedsOnlyCoinsAndAfterItNothingIsForSale) {
    game.prefs().setInt("coinProgressionIndex", 6);
    game.prefs().setInt("currentCryptoIndex", 6);
    launchWith(Constants::cryptoData8.coinsToUnlock, 0);
    machine().handleLock(eCryptoCurrency::Bitcoin);
    EXPECT_EQ(pref("coinProgressionIndex"), 7);
    EXPECT_EQ(pref("coins"), 0);
    game.advance(2.2);
    game.prefs().setInt("coins", 100000000);
    machine().handleLock(eCryptoCurrency::Bitcoin);
    EXPECT_EQ(pref("coinProgressionIndex"), 7);
    EXPECT_EQ(pref("coins"), 100000000);
    openMap();
    for (const CryptoData* record : Constants::cryptoProgression)
        EXPECT_FALSE(shown(row(toString(record->type), "buyImage")));
}

TEST_F(SlotMachineProgressionTest, TheMapOpensWithThePlayedRowInView) {
    for (const std::int32_t current : {0, 3, 7}) {
        SCOPED_TRACE(current);
        game.prefs().setInt("coinProgressionIndex", 7);
        game.prefs().setInt("currentCryptoIndex", current);
        if (!game.launched()) launchWith(0, 0);
        openMap();
        const SceneObject& view = game.object("modals/coinProgressionModal/scrollView");
        const SceneObject& played = game.object(row(toString(Constants::cryptoProgression[current]->type)));
        EXPECT_LE(std::abs(played.position().y - view.position().y), view.size().y / 2.0f - played.size().y / 2.0f + 1.0f);
        game.tap("modals/coinProgressionModal/closeButton");
        game.advance(0.1);
    }
}

// The currency to unlock next opens in view: its name, its price and its button, whichever is
// played, inside the view and clear of the panel's header.
TEST_F(SlotMachineProgressionTest, TheMapOpensWithTheNextCurrencysNameAndPriceInView) {
    for (const std::int32_t opened : {0, 1, 4, 6}) {
        SCOPED_TRACE(opened);
        game.prefs().setInt("coinProgressionIndex", opened);
        game.prefs().setInt("currentCryptoIndex", 0);
        if (!game.launched()) launchWith(0, 0);
        openMap();
        const SceneObject& view = game.object("modals/coinProgressionModal/scrollView");
        const std::string next = toString(Constants::cryptoProgression[static_cast<std::size_t>(opened) + 1]->type);
        const float top = view.position().y + view.size().y / 2.0f;
        const float bottom = view.position().y - view.size().y / 2.0f;
        for (const char* part : {"nameText", "buyImage/coinsText", "buyImage/cryptoText", "buyImage/unlockButton"}) {
            const SceneObject& o = game.object(row(next, part));
            EXPECT_LE(o.position().y + o.size().y / 2.0f, top) << part;
            EXPECT_GE(o.position().y - o.size().y / 2.0f, bottom) << part;
        }
        game.tap("modals/coinProgressionModal/closeButton");
        game.advance(0.1);
    }
}

TEST_F(SlotMachineProgressionTest, DraggingTheListScrollsItWithoutSwitchingAndTheWheelScrollsToo) {
    game.prefs().setInt("coinProgressionIndex", 7);
    launchWith(0, 0);
    openMap();
    auto& scroll = *game.object("modals/coinProgressionModal/scrollView").getComponent<ScrollView>();
    const float before = scroll.verticalNormalizedPosition();
    const Vec3 start = game.object(row("Shiba")).position();
    Input& input = game.engine().input();
    // Finger down on the Shiba row and down the screen: the list follows, the row is not tapped.
    input.pointerDown({start.x, start.y});
    for (int i = 1; i <= 10; ++i) input.pointerMove({start.x, start.y - 30.0f * static_cast<float>(i)});
    input.pointerUp({start.x, start.y - 300.0f});
    game.frame();
    EXPECT_NEAR(game.object(row("Shiba")).position().y, start.y - 300.0f, 1.0f);
    EXPECT_TRUE(game.object("modals/coinProgressionModal").activeSelf());
    EXPECT_EQ(game.engine().find("modals/cryptoSwitchAnimation"), nullptr);
    EXPECT_EQ(before, 0.0f);

    const float dragged = scroll.verticalNormalizedPosition();
    input.wheel({540.0f, 900.0f}, 2.0f);
    game.frame();
    EXPECT_GT(scroll.verticalNormalizedPosition(), dragged);
    // Past the end it stops at the end.
    input.wheel({540.0f, 900.0f}, 100.0f);
    game.frame();
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST_F(SlotMachineProgressionTest, TheFirstAffordableSpinPointsAtTheDogecoinRow) {
    launchWith(80000, 6000);
    spinLinePresented(game, {1, 2, 3});
    EXPECT_TRUE(game.object("modals/coinProgressionModal").activeSelf());
    EXPECT_TRUE(shown(row("Dogecoin", "buyImage/hand")));
    EXPECT_FALSE(shown(row("Shiba", "buyImage/hand")));
}

// The landing line shows the coin it pays in until it is paid; the pay table shows the next
// spin's at once.
TEST_F(SlotMachineProgressionTest, ASwitchDuringASpinLeavesItsPayoutAndItsLineInTheCurrencyItWasPaidWith) {
    game.prefs().setInt("coinProgressionIndex", 1);
    launchWith(0, 0);
    // The reel cells start on the frame after the launch.
    game.frame();
    startLine(game, {4, 4, 4});
    machine().handleSwitchCrypto(eCryptoCurrency::Dogecoin);
    EXPECT_EQ(game.object("payTable/position5/positionImage").getComponent<Image>()->sprite().id, "crypto/dogecoin");
    // Past the switch animation, with the right reel still turning.
    game.advance(2.1);
    ASSERT_TRUE(machine().spinInFlight().has_value());
    for (const Scroller* reel : {machine().positionsLeftScroll, machine().positionsMiddleScroll, machine().positionsRightScroll})
        EXPECT_EQ(reel->positions[1]->object().getComponent<Image>()->sprite().id, "crypto/shiba");
    game.advance(0.4);
    EXPECT_EQ(pref("ShibacoinCount"), 3000);
    EXPECT_EQ(pref("DogecoincoinCount"), 0);
    EXPECT_THAT(playedCoinPictures(game), Each(Pair(_, "crypto/dogecoin")));
}

// The new coin takes its turn after the result of the spin that was turning, and a spin pressed
// while it shows ends it rather than land its win under it.
TEST_F(SlotMachineProgressionTest, TheSwitchAnimationWaitsForTheWinAndEndsAtTheNextSpin) {
    game.prefs().setInt("coinProgressionIndex", 1);
    launchWith(0, 0);
    game.frame();
    auto switchShown = [&] { return game.engine().find("modals/cryptoSwitchAnimation") != nullptr; };
    auto queued = [&] {
        for (const auto& entry : machine().presentations().entries())
            if (entry.kind == PresentationKind::CurrencySwitch) return !entry.shown;
        return false;
    };
    startLine(game, {4, 4, 4});
    machine().handleSwitchCrypto(eCryptoCurrency::Dogecoin);
    game.advance(1.0);
    EXPECT_FALSE(switchShown());
    EXPECT_TRUE(queued());
    // The reels stop near 2.5 s and the win holds the screen for a second.
    game.advance(2.0);
    EXPECT_FALSE(switchShown());
    game.advance(0.6);
    ASSERT_TRUE(switchShown());
    EXPECT_FALSE(game.object("winModal").activeSelf());

    machine().rigAndSpin();
    game.frame();
    EXPECT_FALSE(switchShown());
    EXPECT_FALSE(game.object("modals/levelingUpModal").activeSelf());
}

// Sunday's chain is Spend, then LevelUp 2 times; 2026-12-20 is a Sunday.
// The unlock's own announcement comes before the level-up challenge it finished.
TEST_F(SlotMachineProgressionTest, AnUnlockShowsItsCoinThenItsLevelUpThenTheChallengeItFinished) {
    launchWith(80000, 6000);
    TimeService::Instance()->applyServerTime(DateTime::fromDate(2026, 12, 20, 12));
    game.prefs().setString("challengeDay", "Sunday");
    game.prefs().setInt("todaysChallengeStep", 1);
    game.prefs().setInt("currentChallengeProgress", 1);
    openMap();
    game.tap(row("Dogecoin", "buyImage/unlockButton"));
    game.frame();
    auto kinds = [&] {
        std::vector<std::string> shown;
        for (const auto& entry : machine().presentations().entries())
            shown.push_back(std::string(entry.shown ? "shown " : "queued ") +
                            std::string(presentationKindName(entry.kind)));
        return shown;
    };
    EXPECT_EQ(kinds(), (std::vector<std::string>{"shown currencySwitch", "queued challengePopup"}));
    game.advance(2.1);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"shown levelUp", "queued challengePopup"}));
}

TEST_F(SlotMachineProgressionTest, ALevelUpAdvancesOnlyALevelUpChallenge) {
    const struct {
        std::int32_t step, progressAfter;
    } cases[] = {{1, 2}, {0, 1}, {-1, 1}};
    launchWith(0, 0);
    TimeService::Instance()->UpdateTime(DateTime::fromDate(2026, 12, 20, 12));
    game.prefs().setString("challengeDay", "Sunday");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        game.prefs().setInt("todaysChallengeStep", c.step);
        game.prefs().setInt("currentChallengeProgress", 1);
        game.prefs().setInt("coinProgressionIndex", 3);
        machine().handleLeveledUp(3);
        EXPECT_EQ(pref("currentChallengeProgress"), c.progressAfter);
        EXPECT_EQ(machine().multiplierArray, (std::vector<std::int32_t>{100, 200, 300}));
        EXPECT_EQ(game.analytics().events().back(),
                  (AnalyticsEvent{"levelUp", {{"level", AnalyticsValue{std::int32_t{3}}}}}));
    }
}

} // namespace
} // namespace glim
