// The win banner as the payout shows it: the star group by the coins won against the bet, none
// for the common wins, and a shown banner never in the way of the next spin.
#include <gtest/gtest.h>

#include <array>

#include "SpinFixture.h"
#include "platform/Input.h"
#include "widgets/WinModal.h"

namespace glim {
namespace {

class SlotMachineWinBanner : public SpinFixture {
protected:
    [[nodiscard]] int starsShown() {
        if (!game.object("winModal").activeSelf()) return 0;
        const char* groups[] = {"winModal/twoStars", "winModal/threeStars", "winModal/fourStars", "winModal/fiveStars"};
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            if (game.object(groups[i]).activeSelf()) shown = shown == 0 ? i + 2 : -1;
        return shown;
    }
};

TEST_F(SlotMachineWinBanner, StarsFollowTheCoinsWonAgainstTheBet) {
    launchPlayer(game);
    const struct {
        const char* name;
        std::array<int, 3> line;
        int betIndex;
        int stars;
    } cases[] = {
        {"three singles: 800 coins", {0, 2, 3}, 0, 0},
        {"a pair of chests: 2,100 coins", {2, 2, 0}, 0, 0},
        {"three coin piles: 3,000 coins, 30 bets", {0, 0, 0}, 0, 2},
        {"a pair of diamonds", {3, 3, 0}, 0, 2},
        {"three chests: 100 bets", {2, 2, 2}, 0, 3},
        {"three diamonds: 1,000 bets", {3, 3, 3}, 0, 4},
        {"three diamonds at bet 200 are still 1,000 bets", {3, 3, 3}, 1, 4},
        {"mana alone shows no banner", {1, 1, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        machine().updateMultiplier(c.betIndex);
        // Each spin hides the banner of the one before.
        spinLine(game, c.line);
        game.advance(1.0);
        EXPECT_EQ(starsShown(), c.stars);
    }
}

TEST_F(SlotMachineWinBanner, AShownBannerLeavesTheSpinButtonFree) {
    game.settings().noAds = true;  // no ad before the second spin's reels
    launchPlayer(game);
    spinLine(game, {3, 3, 3});
    game.advance(1.0);
    ASSERT_EQ(starsShown(), 4);
    const Vec3 spin = game.object("spinButton").position();
    EXPECT_EQ(Input::handlerAt(game.engine().root(), {spin.x, spin.y}), &game.object("spinButton"));
    const std::int32_t before = pref("numberOfSpins");
    game.tap("spinButton");
    game.advance(3.0);
    EXPECT_EQ(pref("numberOfSpins"), before + 1);
}

} // namespace
} // namespace glim
