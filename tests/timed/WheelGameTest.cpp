// The fortune wheel through the whole screen: the launcher's hourly countdown and dot, opening
// only when due, one spin per swipe and none during the turn, the turn itself, the prize popup
// and its collect step, the gesture hint, and nothing stored from a clock the server has not set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/PackedDate.h"
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "common/Format.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "services/AdsManager.h"
#include "support/GameHarness.h"
#include "timed/TimeService.h"
#include "timed/WheelComponent.h"
#include "timed/WheelDraw.h"
#include "timed/WheelGame.h"

namespace glim {
namespace {

const DateTime kTen = DateTime::fromDate(2026, 3, 2, 10, 0, 0, 0, DateTimeKind::Utc);
constexpr Vec2 kSwipeFrom{540.0f, 1100.0f};
constexpr Vec2 kSwipeTo{540.0f, 900.0f};

class WheelGameTest : public ::testing::Test {
protected:
    void launch(MainScreenSettings settings = {}) {
        game.settings() = settings;
        game.prefs().setString("hasInited", "true");
        game.prefs().setInt(PrefKeys::coins, 50000);
        game.launch();
        launcher = game.slotMachine().wheelComponent;
        wheel = game.slotMachine().wheelGame;
        ASSERT_NE(launcher, nullptr);
        ASSERT_NE(wheel, nullptr);
    }
    // The clock set by the server at time, with the last wheel spin at last.
    void serverTimeWithLastSpin(DateTime time, DateTime last) {
        storeLastSpin(last);
        TimeService::Instance()->applyServerTime(time);
        game.advance(1.0);
    }
    void storeLastSpin(DateTime last) {
        game.prefs().setString(PrefKeys::lastTimeGotWheel, formatPackedDate(last, game.clock()));
    }
    [[nodiscard]] DateTime lastSpin() {
        return parsePackedDate(game.prefs().getString(PrefKeys::lastTimeGotWheel), game.clock()).value();
    }
    [[nodiscard]] bool shown(std::string_view path) { return game.object(path).activeInHierarchy(); }
    [[nodiscard]] SceneObject* popup() { return game.engine().find("modals/rewardPopup"); }
    // Queues the draw: the first roll, the second pick (none when negative), the stopping angle.
    void scriptDraw(float roll, float pick, int angle) {
        game.random().pushFloat(roll);
        if (pick >= 0.0f) game.random().pushFloat(pick);
        game.random().pushInt(angle);
    }
    void openDueWheel() {
        serverTimeWithLastSpin(kTen, kTen.addHours(-2));
        game.tap("wheelComponent");
        ASSERT_TRUE(shown("modals/wheelGame"));
    }

    testing::GameHarness game;
    WheelComponent* launcher = nullptr;
    WheelGame* wheel = nullptr;
};

TEST_F(WheelGameTest, LauncherCountsDownAnHourFromTheLastSpin) {
    launch();
    serverTimeWithLastSpin(kTen.addMinutes(59).addSeconds(58), kTen);
    // The tick moved the clock one second: 10:59:59.
    EXPECT_EQ(launcher->timeLeftText->text(), "00:00:01");
    EXPECT_FALSE(launcher->CanCollect());
    EXPECT_FALSE(shown("wheelComponent/dot"));
    game.tap("wheelComponent");
    EXPECT_FALSE(shown("modals/wheelGame"));

    game.advance(1.0);
    EXPECT_TRUE(launcher->CanCollect());
    EXPECT_EQ(launcher->timeLeftText->text(), "Collect");
    EXPECT_TRUE(shown("wheelComponent/dot"));
}

TEST_F(WheelGameTest, NoSpinIsDueOnAClockTheServerHasNotSet) {
    launch();
    storeLastSpin(DateTime::fromDate(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    game.advance(2.0);
    EXPECT_FALSE(launcher->CanCollect());
    EXPECT_EQ(launcher->timeLeftText->text(), "--:--:--");
    // Even opened by hand, a swipe stores nothing from that clock.
    const std::string before = game.prefs().getString(PrefKeys::lastTimeGotWheel);
    wheel->Show();
    game.swipe(kSwipeFrom, kSwipeTo, 0.2);
    game.advance(4.0);
    EXPECT_EQ(game.prefs().getString(PrefKeys::lastTimeGotWheel), before);
    EXPECT_FALSE(wheel->spinning());
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(WheelGameTest, ASwipeSpinsOnceAndTheCollectedPrizePays) {
    launch();
    // Past the run's first minute, when an ad may follow a collect; the timed one is kept away.
    AdsManager::Instance()->nextUpdate = std::numeric_limits<std::int32_t>::max();
    game.advance(60.0);
    openDueWheel();
    const DateTime swipeTime = TimeService::Instance()->GetTime();
    scriptDraw(93.0f, -1.0f, 240);  // the best slice: Reward4
    game.swipe(kSwipeFrom, kSwipeTo, 0.2);
    ASSERT_TRUE(wheel->spinning());
    EXPECT_EQ(lastSpin(), swipeTime);
    EXPECT_EQ(game.notifications().sent().back().channelId, "wheel_id");

    // A second swipe while the wheel turns draws nothing and schedules no second prize.
    scriptDraw(10.0f, 0.0f, 10);
    game.swipe(kSwipeFrom, kSwipeTo, 0.2);
    EXPECT_EQ(game.random().pendingFloats(), 2u);
    game.advance(3.0);
    const float rest = game.object("modals/wheelGame/wheel").localEulerAngles().z;
    EXPECT_FLOAT_EQ(rest, -1800.0f - 240.0f);
    EXPECT_EQ(sliceAtPointer(-rest), 5);
    // Turned, still no popup; it comes half a second after the stop.
    EXPECT_EQ(popup(), nullptr);
    game.advance(0.6);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(game.engine().find("modals/rewardPopup/titleText")->getComponent<Text>()->text(), "Wheel Reward");
    EXPECT_EQ(game.engine().find("modals/rewardPopup/rewardText")->getComponent<Text>()->text(), "48,000");
    // One prize, however long the popup waits.
    game.advance(5.0);
    int popups = 0;
    for (const auto& child : game.object("modals").children()) popups += child->name() == "rewardPopup" ? 1 : 0;
    EXPECT_EQ(popups, 1);

    const auto wheelAdsShown = [] { return AdsManager::Instance()->slots()[2].shown; };
    ASSERT_EQ(AdsManager::Instance()->slots()[2].slot, "interstitialWheel");
    const std::int32_t adsBefore = wheelAdsShown();
    // Collect pressed twice before the popup is gone pays once.
    Button& collect = *game.object("modals/rewardPopup/collectButton").getComponent<Button>();
    game.tap("modals/rewardPopup/collectButton");
    collect.click();
    game.frame();
    EXPECT_EQ(game.prefs().getInt(PrefKeys::coins), 50000 + 48000);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(shown("modals/wheelGame"));
    EXPECT_FALSE(wheel->spinning());
    EXPECT_EQ(game.object("modals/wheelGame/wheel").localEulerAngles().z, 0.0f);
    EXPECT_EQ(wheelAdsShown(), adsBefore + 1) << "the wheel's own interstitial, once";
    EXPECT_EQ(game.notifications().sent().back().channelId, "channel_id_wheel");

    // The next spin is due an hour after the swipe.
    game.advance(1.0);
    EXPECT_FALSE(launcher->CanCollect());
    EXPECT_EQ(launcher->timeLeftText->text(), formatCountdown(swipeTime.addHours(1) - TimeService::Instance()->GetTime()));
    game.tap("wheelComponent");
    EXPECT_FALSE(shown("modals/wheelGame"));
}

TEST_F(WheelGameTest, NoAdsSkipsTheInterstitial) {
    launch({.noAds = true});
    openDueWheel();
    game.swipe(kSwipeFrom, kSwipeTo, 0.2);
    game.advance(4.0);
    const auto wheelAdsShown = [] { return AdsManager::Instance()->slots()[2].shown; };
    ASSERT_EQ(AdsManager::Instance()->slots()[2].slot, "interstitialWheel");
    const std::int32_t adsBefore = wheelAdsShown();
    game.tap("modals/rewardPopup/collectButton");
    EXPECT_EQ(wheelAdsShown(), adsBefore);
}

TEST_F(WheelGameTest, TheSliceUnderThePointerShowsTheDrawnPrize) {
    launch();
    for (const int angle : {5, 60, 100, 150, 200, 250, 300, 350}) {
        SCOPED_TRACE(angle);
        wheel->Reset();
        wheel->wheel->setLocalEulerAngles({0.0f, 0.0f, -1800.0f - static_cast<float>(angle)});
        const Vec3 pointer = game.object("modals/wheelGame/pointer").position();
        // The slice whose picture is nearest the pointer is the one the prize comes from.
        const SceneObject* nearest = nullptr;
        float best = 1e9f;
        for (const auto& slice : wheel->wheel->children()) {
            const Vec3 at = slice->find("prizeImage")->position();
            const float d = std::hypot(at.x - pointer.x, at.y - pointer.y);
            if (d < best) {
                best = d;
                nearest = slice.get();
            }
        }
        ASSERT_NE(nearest, nullptr);
        const std::size_t slice = static_cast<std::size_t>(sliceAtPointer(static_cast<float>(angle)));
        EXPECT_EQ(nearest->name(), "slice" + std::to_string(slice + 1));
        const eRewardType prize = kWheelSlicePrizes[slice];
        EXPECT_EQ(nearest->find("prizeImage")->getComponent<Image>()->sprite().id,
                  SpriteManager::Instance()->getRewardImage(prize).id);
    }
}

TEST_F(WheelGameTest, PrizesGrowWithTheLevel) {
    game.prefs().setInt(PrefKeys::coinProgressionIndex, 7);
    launch();
    EXPECT_EQ(WheelGame::coinsFor(eRewardType::Reward4), 148800);
    EXPECT_EQ(WheelGame::coinsFor(eRewardType::Reward1), 18600);
    openDueWheel();
    // The slices are labelled with the level's prizes when the wheel opens.
    EXPECT_EQ(wheel->prizeTexts[5]->text(), "148,800");
    EXPECT_EQ(wheel->prizeTexts[1]->text(), "74,400");
}

TEST_F(WheelGameTest, TheGestureHintPlaysOnTheFirstThreeOpeningsHoweverShort) {
    launch();
    serverTimeWithLastSpin(kTen, kTen.addHours(-2));
    Animator& animator = *game.object("modals/wheelGame").getComponent<Animator>();
    // Each opening closed long before the hint's 3.6 s are over.
    for (int opening = 1; opening <= 6; ++opening) {
        SCOPED_TRACE(opening);
        game.tap("wheelComponent");
        ASSERT_TRUE(shown("modals/wheelGame"));
        game.advance(0.5);
        EXPECT_EQ(animator.currentState(), opening <= 3 ? "ExplainGesture" : "Rest");
        EXPECT_EQ(game.prefs().getInt(PrefKeys::timesExplainedWheel), std::min(opening, 3));
        game.tap("modals/wheelGame/closeButton");
        ASSERT_FALSE(shown("modals/wheelGame"));
    }
}

} // namespace
} // namespace glim
