// The screen's modals as the player meets them: an open one takes the taps meant for what lies
// beneath, one panel is open at a time, a popup covers a panel, and Escape closes the top one
// the way its own close button would.
#include <gtest/gtest.h>

#include <string>

#include "core/SlotMachine.h"
#include "platform/ModalLayer.h"
#include "services/Rater.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"

namespace glim {
namespace {

using testing::GameHarness;

bool shown(GameHarness& game, std::string_view path) { return game.object(path).activeInHierarchy(); }

ModalLayer& modals(GameHarness& game) { return *game.object("modals").getComponent<ModalLayer>(); }

void escape(GameHarness& game) {
    game.engine().input().keyDown(Key::Escape);
    game.engine().input().keyUp(Key::Escape);
    game.engine().input().dispatch(game.engine().root());
}

TEST(MainScreenModals, AnOpenModalTakesTheTapsMeantForTheScreenBeneath) {
    GameHarness game;
    launchPlayer(game);
    SceneObject& root = game.engine().root();
    // Only the notice line, which takes no taps, draws over the modal layer.
    ASSERT_GE(root.children().size(), 2u);
    ASSERT_EQ(root.children().back().get(), &game.object("noticeLine"));
    ASSERT_EQ(root.children()[root.children().size() - 2].get(), &game.object("modals"));
    EXPECT_FALSE(shown(game, "modals/backdrop"));

    game.tap("creditsButton");
    game.frame();
    ASSERT_TRUE(shown(game, "modals/creditsModal"));
    EXPECT_TRUE(shown(game, "modals/backdrop"));
    game.tap("spinButton");
    game.tap("maxBetButton");
    game.tap("cryptoMapButton");
    game.advance(3.0);
    EXPECT_EQ(game.prefs().getInt("numberOfSpins"), 1000);
    EXPECT_EQ(game.slotMachine().currentMultiplierIndex, 0);
    EXPECT_FALSE(shown(game, "modals/coinProgressionModal"));
    // The modal's own controls still answer.
    game.tap("modals/creditsModal/closeButton");
    EXPECT_FALSE(shown(game, "modals/creditsModal"));
    EXPECT_FALSE(shown(game, "modals/backdrop"));
    game.tap("spinButton");
    game.advance(3.0);
    EXPECT_EQ(game.prefs().getInt("numberOfSpins"), 1001);
}

TEST(MainScreenModals, OpeningAPanelClosesTheOtherAndAPopupCoversIt) {
    GameHarness game;
    launchPlayer(game);
    SlotMachine& m = game.slotMachine();
    m.toggleCredits();
    m.showTrophyModal();
    EXPECT_FALSE(shown(game, "modals/creditsModal"));
    EXPECT_TRUE(shown(game, "modals/trophyModal"));
    m.showProgressionModalAndInstruct(1);
    EXPECT_FALSE(shown(game, "modals/trophyModal"));
    ASSERT_TRUE(shown(game, "modals/coinProgressionModal"));

    m.rater->Rate();
    EXPECT_TRUE(shown(game, "modals/coinProgressionModal"));
    EXPECT_EQ(modals(game).top(), &game.object("modals/rater"));
    // A panel opened under an open popup stays under it.
    m.showDailyChallengeModal();
    EXPECT_FALSE(shown(game, "modals/coinProgressionModal"));
    EXPECT_EQ(modals(game).top(), &game.object("modals/rater"));
    // Drawn and hit in that order: the backdrop lies right under the top one.
    const auto& layer = game.object("modals").children();
    ASSERT_GE(layer.size(), 3u);
    EXPECT_EQ(layer[layer.size() - 1].get(), &game.object("modals/rater"));
    EXPECT_EQ(layer[layer.size() - 2].get(), &game.object("modals/backdrop"));
    EXPECT_EQ(layer[layer.size() - 3].get(), &game.object("modals/dailyChallengeModal"));
}

TEST(MainScreenModals, EscapeClosesTheTopModalAsItsCloseButtonWould) {
    GameHarness game({.cheatMode = true});
    launchPlayer(game);
    SlotMachine& m = game.slotMachine();
    game.frame();
    m.toggleCheatLayer();
    m.rater->Rate();
    escape(game);
    EXPECT_FALSE(shown(game, "modals/rater"));
    EXPECT_FALSE(shown(game, "modals/rater/rateWindow"));
    ASSERT_TRUE(shown(game, "modals/cheatLayer"));
    escape(game);
    EXPECT_FALSE(shown(game, "modals/cheatLayer"));
    // Through the panel's own button: the controller's toggle opens it again at once.
    m.toggleCheatLayer();
    EXPECT_TRUE(shown(game, "modals/cheatLayer"));
    escape(game);

    // The challenges' close button hides the screen through its own component.
    game.tap("dailyChallengeButton");
    game.frame();
    ASSERT_TRUE(shown(game, "modals/dailyChallengeModal"));
    escape(game);
    EXPECT_FALSE(shown(game, "modals/dailyChallengeModal"));
    EXPECT_FALSE(modals(game).anyOpen());
    // Nothing open: nothing happens, and the game goes on.
    escape(game);
    EXPECT_FALSE(shown(game, "modals/backdrop"));
}

} // namespace
} // namespace glim
