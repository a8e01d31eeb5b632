// The statistics a spin keeps: the return percentage, the three best earnings and the best
// reward, both as the controller's operations and as what a real spin offers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpinFixture.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace glim {
namespace {

class SlotMachineTrophiesTest : public SpinFixture {
protected:
    std::vector<std::int32_t> table() { return {pref("highEarnings1"), pref("highEarnings2"), pref("highEarnings3")}; }
    std::string text(std::string_view path) { return game.object(path).getComponent<Text>()->text(); }
};

TEST_F(SlotMachineTrophiesTest, TheTopThreeShiftDownAndEqualWinsDoNotPass) {
    launchPlayer(game);
    SlotMachine& m = machine();
    m.UpdateTopEarnings(500, 3, 0);
    m.UpdateTopEarnings(300, 2, 1);
    m.UpdateTopEarnings(800, 3, 2);
    EXPECT_EQ(table(), (std::vector<std::int32_t>{800, 500, 300}));
    // The symbol and its count travel with the coins.
    EXPECT_EQ(pref("highEarnings2Symbol"), 0);
    EXPECT_EQ(pref("highEarnings3Symbol"), 1);
    EXPECT_EQ(pref("highEarnings3SymbolsWon"), 2);
    m.UpdateTopEarnings(500, 1, 3);
    EXPECT_EQ(table(), (std::vector<std::int32_t>{800, 500, 500}));
    EXPECT_EQ(pref("highEarnings3Symbol"), 3);
    m.UpdateTopEarnings(800, 1, 4);
    EXPECT_EQ(table(), (std::vector<std::int32_t>{800, 800, 500}));
    EXPECT_EQ(pref("highEarnings1Symbol"), 2);
}

TEST_F(SlotMachineTrophiesTest, NothingPositiveStoresNothingAndTheScreenShowsOnlyEarnedPlaces) {
    launchPlayer(game);
    machine().UpdateTopEarnings(0, 3, 1);
    machine().UpdateTopEarnings(-5, 3, 1);
    EXPECT_EQ(table(), (std::vector<std::int32_t>{0, 0, 0}));
    machine().UpdateTopEarnings(1200, 2, 2);
    game.tap("trophyModalIconButton");
    game.advance(0.1);
    EXPECT_TRUE(game.object("modals/trophyModal/stateLine1").activeSelf());
    EXPECT_EQ(text("modals/trophyModal/stateLine1/winningsText"), "1,200");
    EXPECT_FALSE(game.object("modals/trophyModal/stateLine2").activeSelf());
    EXPECT_FALSE(game.object("modals/trophyModal/emptyText").activeSelf());
}

TEST_F(SlotMachineTrophiesTest, TheBestRewardKeepsTheStrictlyLargestAndItsLineShowsOneImagePerSymbol) {
    launchPlayer(game);
    EXPECT_EQ(text("trophyLine/winningsText"), "0");
    for (const char* image : {"coinImage1", "coinImage2", "coinImage3"})
        EXPECT_FALSE(game.object(std::string("trophyLine/") + image).activeSelf());
    machine().updateBestReward(2000, 2, 2);
    machine().updateBestReward(2000, 3, 3);
    machine().updateBestReward(1500, 0, 3);
    EXPECT_EQ(pref("bestCoinWinnings"), 2000);
    EXPECT_EQ(pref("bestCoinWinningsCoin"), 2);
    EXPECT_EQ(text("trophyLine/winningsText"), "2,000");
    EXPECT_TRUE(game.object("trophyLine/coinImage2").activeSelf());
    EXPECT_FALSE(game.object("trophyLine/coinImage3").activeSelf());
    EXPECT_EQ(game.object("trophyLine/coinImage1").getComponent<Image>()->sprite().id, "reel/symbol3");
}

// At most one decimal, so the line never needs a smaller type than the rest of the HUD.
TEST_F(SlotMachineTrophiesTest, TheReturnPercentageShowsAtMostOneDecimal) {
    const struct {
        std::int32_t won, gambled;
        const char* shown;
    } cases[] = {{1, 8, "12.5%"},         {1, 3, "33.3%"},          {2, 3, "66.7%"},
                 {0, 100, "0%"},          {3000, 100, "3,000%"},    {65000, 3000, "2,167%"},
                 {1999, 2000, "100%"},    {99999, 100, "99,999%"},  {123456, 1, "12345K%"},   {2147483647, 1, "214B%"},
                 {1, 2147483647, "0%"}};
    launchPlayer(game);
    for (const auto& c : cases) {
        game.prefs().setInt("totalWinnings", c.won);
        game.prefs().setInt("totalGambled", c.gambled);
        machine().UpdatePercentages();
        EXPECT_EQ(text("returnLine/winningPercentageText"), c.shown);
    }
}

// What each kind of line offers: its coins, with the symbol that paid them and how many of it.
TEST_F(SlotMachineTrophiesTest, ASpinOffersItsCoinsWithThePayingSymbol) {
    const struct {
        std::array<int, 3> line;
        std::int32_t coins, symbol, count;
    } cases[] = {
        {{0, 0, 0}, 3000, 0, 3},  // three coins
        {{2, 0, 2}, 2600, 2, 2},  // a split pair of chests with two single coins beside
        {{4, 4, 0}, 100, 0, 1},   // a crypto pair: its coins came from the single coin
        {{0, 2, 3}, 800, 3, 1},   // nothing matched: the single that pays most
    };
    launchPlayer(game);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line[0]) + std::to_string(c.line[1]) + std::to_string(c.line[2]));
        for (const char* key : {"totalWinnings", "highEarnings1", "highEarnings2", "highEarnings3", "bestCoinWinnings"})
            game.prefs().setInt(key, 0);
        spinLine(game, c.line);
        EXPECT_EQ(pref("totalWinnings"), c.coins);
        EXPECT_EQ(pref("highEarnings1"), c.coins);
        EXPECT_EQ(pref("highEarnings1Symbol"), c.symbol);
        EXPECT_EQ(pref("highEarnings1SymbolsWon"), c.count);
        EXPECT_EQ(pref("bestCoinWinnings"), c.coins);
        EXPECT_EQ(pref("bestCoinNumber"), c.count);
    }
}

TEST_F(SlotMachineTrophiesTest, AWinWithoutCoinsOffersNothing) {
    launchPlayer(game);
    spinLine(game, {1, 1, 1});
    EXPECT_EQ(pref("totalWinnings"), 0);
    EXPECT_EQ(pref("highEarnings1"), 0);
    EXPECT_EQ(text("returnLine/winningPercentageText"), "0%");
}

} // namespace
} // namespace glim
