// The keyboard on the main screen: Space is the spin button's finger, the arrows and +/- tap
// the bet buttons, and an open modal takes the keys as it takes taps.
#include <gtest/gtest.h>

#include <string>

#include "core/SlotMachine.h"
#include "platform/Text.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"
#include "widgets/PayTable.h"
#include "widgets/PressAbleButton.h"
#include "widgets/WinModal.h"

namespace glim {
namespace {

using testing::GameHarness;

void key(GameHarness& game, Key k, bool down) {
    if (down) game.engine().input().keyDown(k);
    else game.engine().input().keyUp(k);
    game.engine().input().dispatch(game.engine().root());
}

void press(GameHarness& game, Key k) {
    key(game, k, true);
    key(game, k, false);
}

int spins(GameHarness& game) { return game.prefs().getInt("numberOfSpins") - 1000; }

TEST(MainScreenKeys, SpaceTappedSpinsOnceAndHeldStartsAutoplayUntilPressedAgain) {
    GameHarness game;
    game.settings().noAds = true;  // the second spin's ad would hold autoplay until closed
    launchPlayer(game);
    press(game, Key::Space);
    game.advance(4.0);
    EXPECT_EQ(spins(game), 1);
    EXPECT_FALSE(game.slotMachine().spinButton->isHeld());

    key(game, Key::Space, true);
    game.advance(1.0);
    // The key's own repeat is no second press.
    key(game, Key::Space, true);
    key(game, Key::Space, false);
    EXPECT_TRUE(game.slotMachine().spinButton->isHeld());
    game.advance(8.0);
    const int during = spins(game);
    EXPECT_GE(during, 3);
    press(game, Key::Space);
    EXPECT_FALSE(game.slotMachine().spinButton->isHeld());
    game.advance(8.0);
    // The spin in flight when autoplay stopped may still finish.
    EXPECT_LE(spins(game), during + 1);
}

TEST(MainScreenKeys, ArrowsAndPlusMinusChangeTheBet) {
    struct Case {
        Key key;
        int to;
    };
    // Level 6 offers four bets; from the second, one up is the third and one down the first.
    for (const Case c : {Case{Key::Up, 2}, Case{Key::Right, 2}, Case{Key::Plus, 2}, Case{Key::Down, 0},
                         Case{Key::Left, 0}, Case{Key::Minus, 0}}) {
        SCOPED_TRACE(std::string(keyName(c.key)));
        GameHarness game;
        game.prefs().setInt("currentMultiplierIndex", 1);
        launchPlayer(game, {.level = 6});
        press(game, c.key);
        EXPECT_EQ(game.slotMachine().currentMultiplierIndex, c.to);
    }
}

TEST(MainScreenKeys, AnOpenModalTakesTheKeysMeantForTheScreen) {
    GameHarness game;
    game.prefs().setInt("currentMultiplierIndex", 1);
    launchPlayer(game, {.level = 6});
    game.slotMachine().toggleCredits();
    press(game, Key::Space);
    press(game, Key::Up);
    game.advance(4.0);
    EXPECT_EQ(spins(game), 0);
    EXPECT_EQ(game.slotMachine().currentMultiplierIndex, 1);
    // Escape closes the panel, and then the keys reach the screen again.
    press(game, Key::Escape);
    press(game, Key::Space);
    game.advance(4.0);
    EXPECT_EQ(spins(game), 1);
}

// The pay table looks like the panels and closes like them; a banner over it goes first.
TEST(MainScreenKeys, EscapeClosesAnOpenPayTableOnceTheBannerIsAway) {
    GameHarness game;
    launchPlayer(game, {.level = 6});
    game.tap("payTableButton");
    game.advance(1.0);
    ASSERT_TRUE(game.slotMachine().payTable->isShown());
    game.slotMachine().winModal->UpdateData(45.0f);
    game.advance(1.0);
    ASSERT_TRUE(game.object("winModal").activeSelf());
    press(game, Key::Escape);
    game.advance(0.5);
    EXPECT_FALSE(game.object("winModal").activeSelf());
    EXPECT_TRUE(game.slotMachine().payTable->isShown()) << "one Escape, one thing put away";
    press(game, Key::Escape);
    game.advance(0.5);
    EXPECT_FALSE(game.slotMachine().payTable->isShown());
    // Closed, Escape does not open it again.
    press(game, Key::Escape);
    game.advance(0.5);
    EXPECT_FALSE(game.slotMachine().payTable->isShown());
}

} // namespace
} // namespace glim
