// A spin is fixed when it is paid: choices made while the reels turn are for the next spin,
// and a run that ends between the payment and the payout leaves the spin for the next start,
// which pays it once.
#include <optional>

#include "platform/Log.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "SpinFixture.h"

namespace glim {
namespace {

using SlotMachineResume = SpinFixture;

// The next launch on what this one saved, as a restart after a quit or a kill would see it.
void copySave(const MemoryPrefs& from, MemoryPrefs& to) {
    for (const std::string& key : from.keys()) {
        const PrefValue value = *from.find(key);
        if (const auto* number = std::get_if<std::int32_t>(&value)) to.setInt(key, *number);
        else to.setString(key, std::get<std::string>(value));
    }
}

std::string record(testing::GameHarness& game) { return game.prefs().getString(PrefKeys::spinInFlight); }

TEST_F(SlotMachineResume, MaxBetPressedWhileTheReelsTurnIsForTheNextSpin) {
    game.prefs().setInt("coinProgressionIndex", 7);  // bets 100, 200, 300, 500
    launchPlayer(game);
    startLine(game, {0, 0, 2});  // 800 coins at bet 100, 4000 at 500
    EXPECT_EQ(record(game), "100 Shiba 0 0 2");
    game.advance(0.5);
    game.tap("maxBetButton");
    EXPECT_EQ(machine().currentBet(), 500);
    game.advance(2.0);
    EXPECT_EQ(pref("coins"), 50800);
    EXPECT_EQ(pref("totalGambled"), 100);
    EXPECT_EQ(pref("spins"), 99);
    EXPECT_EQ(record(game), "");
    // The next spin is staked, charged and paid at the new bet.
    spinLine(game, {0, 0, 2});
    EXPECT_EQ(pref("coins"), 54800);
    EXPECT_EQ(pref("totalGambled"), 600);
    EXPECT_EQ(pref("spins"), 94);
}

TEST_F(SlotMachineResume, ACurrencySwitchWhileTheReelsTurnIsForTheNextSpin) {
    game.prefs().setInt("coinProgressionIndex", 7);
    launchPlayer(game);
    startLine(game, {4, 4, 4});
    game.advance(1.0);
    game.prefs().setInt("currentCryptoIndex", 1);  // Dogecoin, as the crypto map switches it
    game.advance(1.5);
    EXPECT_EQ(pref("ShibacoinCount"), 3000);
    EXPECT_EQ(pref("DogecoincoinCount"), 0);
    spinLine(game, {4, 4, 4});
    EXPECT_EQ(pref("ShibacoinCount"), 3000);
    EXPECT_EQ(pref("DogecoincoinCount"), 2400);
}

TEST_F(SlotMachineResume, ASpinLeftInFlightIsPaidAtTheNextStartExactlyOnce) {
    game.prefs().setInt("coinProgressionIndex", 7);
    game.prefs().setInt("currentMultiplierIndex", 2);  // bet 300, 3 mana
    launchPlayer(game);
    startLine(game, {0, 0, 0});
    game.advance(1.0);  // the left reel has stopped, the others turn
    game.tap("decreaseMultiplierButton");  // saved as the bet of the next spin
    ASSERT_EQ(record(game), "300 Shiba 0 0 0");
    ASSERT_EQ(pref("spins"), 97);

    testing::GameHarness next;
    copySave(game.prefs(), next.prefs());
    next.launch();
    MemoryPrefs& save = next.prefs();
    EXPECT_EQ(save.getInt("coins"), 50000 + 9000);  // paid at the spin's bet, not the one chosen since
    EXPECT_EQ(save.getInt("totalGambled"), 300);
    EXPECT_EQ(save.getInt("numberOfCoinsPosition1"), 3);
    EXPECT_EQ(save.getInt("numberOfSpins"), 1001);
    EXPECT_EQ(save.getInt("spins"), 97);  // charged once, before the run ended
    EXPECT_EQ(save.getString(PrefKeys::spinInFlight), "");
    EXPECT_EQ(next.slotMachine().currentBet(), 200);
    EXPECT_TRUE(next.slotMachine().isAbleToSpin);
    EXPECT_EQ(next.object("winnings").getComponent<Text>()->text(), "9,000");
    EXPECT_EQ(next.object("goldLine/coinScript").getComponent<Text>()->text(), "59,000");

    testing::GameHarness third;
    copySave(next.prefs(), third.prefs());
    third.launch();
    EXPECT_EQ(third.prefs().getInt("coins"), 59000);
    EXPECT_EQ(third.prefs().getInt("numberOfSpins"), 1001);
    EXPECT_EQ(third.prefs().getInt("totalGambled"), 300);
}

TEST_F(SlotMachineResume, TheResumedSpinRestsOnThePayLine) {
    launchPlayer(game);
    startLine(game, {3, 1, 2});
    game.advance(0.2);
    testing::GameHarness next;
    copySave(game.prefs(), next.prefs());
    next.launch();
    const Scroller* reels[3] = {next.slotMachine().positionsLeftScroll, next.slotMachine().positionsMiddleScroll,
                                next.slotMachine().positionsRightScroll};
    for (int i = 0; i < 3; ++i) {
        const auto& cells = reels[i]->positions;
        EXPECT_EQ(static_cast<int>(cells[cells.size() - 2]->position), (std::array<int, 3>{3, 1, 2})[i]);
    }
}

TEST_F(SlotMachineResume, TheScriptedEarlySpinsStayOnTheirCounts) {
    game.launch();  // a new player: spin 0 is three crypto symbols, spin 1 a pair of symbol 2
    game.tap("spinButton");
    game.advance(1.5);
    ASSERT_EQ(record(game), "100 Shiba 4 4 4");

    testing::GameHarness next;
    copySave(game.prefs(), next.prefs());
    // The ad manager is still the first run's, whose count puts an ad before this spin.
    next.settings().noAds = true;
    next.launch();
    EXPECT_EQ(next.prefs().getInt("ShibacoinCount"), 3000);
    EXPECT_EQ(next.prefs().getInt("numberOfSpins"), 1);
    next.tap("spinButton");
    next.advance(2.5);
    EXPECT_EQ(next.slotMachine().payLine()[0], 2);
    EXPECT_EQ(next.slotMachine().payLine()[1], 2);
    EXPECT_EQ(next.prefs().getInt("numberOfSpins"), 2);
}

TEST_F(SlotMachineResume, UnlockGuidanceAResumedSpinMadeDueComesAfterTheNextSpin) {
    game.prefs().setInt("ShibacoinCount", 6000);
    game.prefs().setString(PrefKeys::spinInFlight, "100 Shiba 0 0 0");  // 3,000 coins: 79,000 reach 80,000
    starRewardsCollected(game);
    launchPlayer(game, {.coins = 79000});
    game.advance(0.5);
    const auto guided = [&] {
        return game.object("modals/coinProgressionModal").activeInHierarchy() &&
               game.object("modals/coinProgressionModal/scrollView/content/scrollviewContent/Dogecoin/buyImage/hand")
                   .activeInHierarchy();
    };
    ASSERT_EQ(pref("coins"), 82000);
    // Not over the start, before the player has seen the reels.
    EXPECT_FALSE(guided());
    EXPECT_EQ(game.prefs().getString("instructedUnlock"), "");
    spinLinePresented(game, {0, 2, 3});
    EXPECT_TRUE(guided());
    EXPECT_EQ(game.prefs().getString("instructedUnlock"), "true");
}

TEST(SlotMachineResumeDamaged, ARecordThatCannotBePaidIsLoggedAndDroppedWithoutPaying) {
    for (const char* text : {"garbage", "100 Shiba 4 4", "100 Nocoin 0 0 0", "150 Shiba 0 0 0", "500 Shiba 0 0 0"}) {
        SCOPED_TRACE(text);
        MemoryLogSink log;
        ScopedLogSink scoped(&log);
        testing::GameHarness game;
        game.prefs().setString("hasInited", "true");
        game.prefs().setInt("coins", 50000);
        game.prefs().setInt("numberOfSpins", 1000);
        game.prefs().setString(PrefKeys::spinInFlight, text);  // bet 500 is not open at level 0
        game.launch();
        EXPECT_EQ(game.prefs().getInt("coins"), 50000);
        EXPECT_EQ(game.prefs().getInt("numberOfSpins"), 1000);
        EXPECT_EQ(game.prefs().getInt("totalGambled"), 0);
        EXPECT_EQ(game.prefs().getString(PrefKeys::spinInFlight), "");
        EXPECT_TRUE(log.contains(std::string("\"") + text + "\" cannot be paid"));
    }
}

} // namespace
} // namespace glim
