// The controller's wiring: every button and component event it subscribes to at start reaches
// its handler, the developer panel's events only in cheat mode, and a scene that leaves a
// reference out still wires the rest.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "challenges/DailyChallengeModal.h"
#include "core/Scroller.h"
#include "core/SlotMachine.h"
#include "devtools/CheatL.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progression/CoinCollectionButton.h"
#include "progression/CoinProgressionModal.h"
#include "services/AdsManager.h"
#include "platform/MemoryShare.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"
#include "timed/DailyComponent.h"
#include "timed/ExtraManaComponent.h"
#include "timed/FreeManaComponent.h"
#include "timed/TimeService.h"
#include "timed/WheelComponent.h"
#include "timed/WheelGame.h"
#include "widgets/WinModal.h"

namespace glim {
namespace {

using testing::GameHarness;

bool shown(GameHarness& game, std::string_view path) { return game.object(path).activeInHierarchy(); }

std::string coinLabel(GameHarness& game) { return game.object("goldLine/coinScript").getComponent<Text>()->text(); }

TEST(SlotMachineWiring, EachScreenOpensFromItsButtonAndClosesFromItsOwn) {
    struct Case {
        const char* opener;
        const char* panel;
    };
    for (const Case c : {Case{"cryptoMapButton", "modals/coinProgressionModal"}, Case{"trophyModalIconButton", "modals/trophyModal"},
                         Case{"coinCollectionButton", "modals/coinCollectionModal"},
                         Case{"dailyChallengeButton", "modals/dailyChallengeModal"}, Case{"creditsButton", "modals/creditsModal"}}) {
        SCOPED_TRACE(c.panel);
        GameHarness game;
        game.launch();
        ASSERT_FALSE(shown(game, c.panel));
        game.tap(c.opener);
        ASSERT_TRUE(shown(game, c.panel));
        // A panel binds its own close button when it first starts.
        game.frame();
        game.tap(std::string(c.panel) + "/closeButton");
        EXPECT_FALSE(shown(game, c.panel));
        // Open again after closing: no row was wired twice or lost.
        game.tap(c.opener);
        EXPECT_TRUE(shown(game, c.panel));
    }
}

TEST(SlotMachineWiring, MapAndCollectionTogglesFlipTheirPanel) {
    // The openers lie under the backdrop once their panel is open, so the toggles are called.
    for (const bool map : {true, false}) {
        SCOPED_TRACE(map ? "map" : "collection");
        GameHarness game;
        game.launch();
        SlotMachine& m = game.slotMachine();
        SceneObject& panel = game.object(map ? "modals/coinProgressionModal" : "modals/coinCollectionModal");
        const auto toggle = [&] { map ? m.toggleCryptoMapModal() : m.toggleCoinCollectionModal(); };
        toggle();
        EXPECT_TRUE(panel.activeSelf());
        toggle();
        EXPECT_FALSE(panel.activeSelf());
    }
}

TEST(SlotMachineWiring, ClosingTheCollectionRefreshesTheScreen) {
    GameHarness game;
    game.launch();
    CoinCollectionButton& collection = *game.slotMachine().coinCollectionModal;
    collection.OnClose.invoke();
    ASSERT_TRUE(shown(game, "modals/coinCollectionModal"));
    game.prefs().setInt("coins", 1234);
    collection.OnClose.invoke();
    EXPECT_FALSE(shown(game, "modals/coinCollectionModal"));
    EXPECT_EQ(coinLabel(game), "1,234");
}

TEST(SlotMachineWiring, UnlockGuidanceOpensTheMapWhichItsCloseButtonShuts) {
    GameHarness game;
    game.launch();
    game.slotMachine().showProgressionModalAndInstruct(1);
    ASSERT_TRUE(shown(game, "modals/coinProgressionModal"));
    game.tap("modals/coinProgressionModal/closeButton");
    EXPECT_FALSE(shown(game, "modals/coinProgressionModal"));
}

TEST(SlotMachineWiring, ARefillPlaysTheManaBarsFillWithASound) {
    GameHarness game;
    game.prefs().setString("hasInited", "true");
    game.prefs().setInt("spins", 30);
    game.launch();
    game.prefs().setInt("spins", 40);
    game.slotMachine().extraManaComponent->OnExtraMoneyDeserved.invoke();
    ASSERT_TRUE(shown(game, "spinCounter/plusText"));
    EXPECT_EQ(game.object("spinCounter/plusText").getComponent<Text>()->text(), "+10");
    EXPECT_EQ(game.audio().playCount("coinWin"), 1);
    // The "+10" rises through the countdown's place; the countdown is back once the bar is full.
    EXPECT_FALSE(shown(game, "extraManaComponent/timeLeftText"));
    game.advance(1.0);
    EXPECT_EQ(game.object("spinCounter/sliderText").getComponent<Text>()->text(), "40/100");
    game.advance(0.5);
    EXPECT_TRUE(shown(game, "extraManaComponent/timeLeftText"));
}

// Each event the controller subscribes to is shown reaching it by what it does: the closes in
// EachScreenOpensFromItsButtonAndClosesFromItsOwn, the refill and the share in this file, the daily
// coins and the free mana video in SlotMachineGiftsTest, the wheel in WheelProtocolTest, the
// map's unlock and switch in SlotMachineProgressionTest, a finished challenge in
// SlotMachineChallengesTest. Out of turn, the same events change nothing.
TEST(SlotMachineWiring, EventsOutOfTurnLeaveTheSaveAlone) {
    GameHarness game;
    game.launch();
    SlotMachine& m = game.slotMachine();
    const auto buttonOn = [](const Component* c) { return c->object().getComponent<Button>(); };
    const auto before = game.prefs().values();
    m.dailyComponent->userCollecting.invoke();
    buttonOn(m.wheelComponent)->click();
    m.wheelGame->OnWheelGameFinished.invoke(500, eRewardType::Reward3);
    m.coinProgressionModal->lockRequested(eCryptoCurrency::Dogecoin);
    m.coinProgressionModal->switchRequested(eCryptoCurrency::Shiba);
    m.dailyChallengeModal->onPlayerFinishedChallenge.invoke(800);
    buttonOn(m.freeManaComponent)->click();
    AdsManager::Instance()->videoDidFinish.invoke();
    TimeService::Instance()->onTimeChanged.invoke(DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc));
    EXPECT_EQ(game.prefs().values(), before);
}

TEST(SlotMachineWiring, TheBannersShareButtonAsksToShare) {
    GameHarness game;
    game.launch();
    game.slotMachine().winModal->UpdateData(3.0f);
    game.advance(1.0);
    game.tap("winModal/shareButton");
    const auto* share = dynamic_cast<const MemoryShare*>(&game.engine().share());
    ASSERT_NE(share, nullptr);
    ASSERT_EQ(share->requests().size(), 1u);
    EXPECT_EQ(share->requests()[0].subject, "Free coins in Glimmerhold");
    // A friend is sent to this game's own store page.
    EXPECT_EQ(share->requests()[0].text,
              "You got free coins in Glimmerhold. \n https://play.google.com/store/apps/details?id=com.glimmerhold.gamble");
    EXPECT_TRUE(game.object("modals/noticeModal").activeInHierarchy());
}

TEST(SlotMachineWiring, ASpinHidesAShownBannerOnce) {
    GameHarness game;
    launchPlayer(game);
    WinModal& banner = *game.slotMachine().winModal;
    ASSERT_FALSE(shown(game, "winModal"));
    banner.UpdateData(8.0f);
    ASSERT_TRUE(shown(game, "winModal"));
    ASSERT_TRUE(shown(game, "winModal/threeStars"));
    game.advance(1.0);
    game.tap("spinButton");
    EXPECT_TRUE(banner.hidden());
    EXPECT_EQ(game.object("winModal").getComponent<Animator>()->currentState(), "Hide");
    game.advance(3.0);
    EXPECT_FALSE(shown(game, "winModal"));
}

TEST(SlotMachineWiring, CheatPanelRowsOnlyInCheatMode) {
    for (const bool cheatMode : {false, true}) {
        SCOPED_TRACE(cheatMode ? "cheat mode" : "normal");
        GameHarness game({.cheatMode = cheatMode});
        launchPlayer(game);
        SlotMachine& m = game.slotMachine();
        CheatL& panel = *m.cheatLayer;

        // onRigWin(3, 2): a forced spin of three symbol 2.
        panel.onRigWin.invoke(3, 2);
        EXPECT_EQ(m.isAbleToSpin, !cheatMode);
        game.advance(2.5);
        if (cheatMode) {
            EXPECT_EQ(m.payLine(), (std::array<int, 3>{2, 2, 2}));
        }
        EXPECT_EQ(game.prefs().getInt("numberOfSpins"), cheatMode ? 1001 : 1000);

        // onUpdateData refreshes the displays from the save.
        game.prefs().setInt("coins", 4321);
        panel.onUpdateData.invoke();
        EXPECT_EQ(coinLabel(game), cheatMode ? "4,321" : "50,000");

        // OnResetData reseeds the save and refreshes.
        game.prefs().setInt("coins", 7);
        panel.OnResetData.invoke();
        EXPECT_EQ(game.prefs().getInt("coins"), cheatMode ? 50000 : 7);
        EXPECT_EQ(coinLabel(game), "50,000");

        EXPECT_EQ(panel.onRigWin.listenerCount() + panel.onUpdateData.listenerCount() +
                      panel.OnResetData.listenerCount(),
                  cheatMode ? 3u : 0u);
    }
}

TEST(SlotMachineWiring, ASceneWithoutSomeScreensWiresTheRest) {
    MemoryPrefs prefs;
    SeededRandom random;
    Engine engine{Services{&prefs, &random, nullptr, nullptr}};
    SceneObject& root = engine.root();
    SlotMachine& m = root.createChild("slotMachine").addComponent<SlotMachine>();
    m.creditsButton = &root.createChild("creditsButton").addComponent<Button>();
    m.creditsModal = &root.createChild("creditsModal");
    // Components without their buttons; the trophy screen, the clock and the ads are missing.
    m.winModal = &root.createChild("winModal").addComponent<WinModal>();
    m.wheelComponent = &root.createChild("wheelComponent").addComponent<WheelComponent>();
    m.coinProgressionModal = &root.createChild("map").addComponent<CoinProgressionModal>();
    m.cheatMode = true;
    m.addListners();

    m.creditsButton->click();
    EXPECT_FALSE(m.creditsModal->activeSelf());
    m.creditsButton->click();
    EXPECT_TRUE(m.creditsModal->activeSelf());
    EXPECT_EQ(m.coinProgressionModal->OnlockRequested.listenerCount(), 1u);
}

} // namespace
} // namespace glim
