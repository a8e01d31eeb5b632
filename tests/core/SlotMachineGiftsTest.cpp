// The free mana and the daily coins played through the screen: the offer, the video, the
// popup and the payout; the daily gift taken once per calendar day whichever button pays it.
#include <gtest/gtest.h>

#include <string>

#include "common/PackedDate.h"
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/MemoryAdsSdk.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "services/AdsManager.h"
#include "support/GameHarness.h"
#include "timed/DailyComponent.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

using testing::GameHarness;

// 2024-06-10 06:13:20 UTC.
constexpr std::string_view kServerReply = R"({"serverTime":"1718000000000"})";
// The same milliseconds as in the reply above. Change both together, because the clock starts from
// the reply while the midnight step in the daily test is worked out from this value.
const DateTime kServerTime = DateTime::fromUnixMilliseconds(1'718'000'000'000);

class Gifts : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may rely on a launched
    // game that has taken over the server's time. The flag is read two frames after the answer.
    void SetUp() override {
        game.launch();
        ASSERT_TRUE(game.answerTime(std::string(kServerReply)));
        game.frame();
        game.frame();
        ASSERT_TRUE(game.slotMachine().gotServerTime);
    }
    // The cast to a reference throws std::bad_cast if the engine holds another kind of ads, rather
    // than handing back a null pointer.
    [[nodiscard]] MemoryAdsSdk& ads() { return dynamic_cast<MemoryAdsSdk&>(game.engine().ads()); }
    [[nodiscard]] std::string text(std::string_view path) { return game.object(path).getComponent<Text>()->text(); }
    // Meant for a key the game has already written, since value() relies on the text having been
    // parsed.
    [[nodiscard]] DateTime stored(std::string_view key) {
        return parsePackedDate(game.prefs().getString(key), game.clock()).value();
    }
    // The game's own time, set from the server's answer. game.clock() is the device's clock, and
    // the notifications checked below differ in which of the two they follow.
    [[nodiscard]] DateTime clock() { return TimeService::Instance()->GetTime(); }
    // find gives null when there is no popup, so the tests use it for absence as well as presence.
    [[nodiscard]] SceneObject* popup() { return game.engine().find("modals/rewardPopup"); }
    [[nodiscard]] std::int32_t coins() { return game.prefs().getInt(PrefKeys::coins); }
    // The daily gift opens 5 s after the first answer; the free-mana tests close it first.
    void dismissDaily() {
        game.advance(5.1);
        ASSERT_TRUE(game.object("modals/dailyModal").activeSelf());
        // Closed by a call and not by its collect button, which would add coins and a notification
        // of its own.
        game.slotMachine().hideDailyModal();
    }
    // The free mana offer opened from its ready launcher, and its video watched.
    void watchFreeManaVideo(bool toTheEnd) {
        // An ASSERT that fails in this helper leaves the helper and not the test that called it,
        // so the callers check the popup for themselves.
        game.tap("freeManaComponent");
        ASSERT_TRUE(game.object("modals/freeCoinsModal").activeSelf());
        game.frame();
        game.tap("modals/freeCoinsModal/watchVideoButton");
        ASSERT_NE(ads().showing(), nullptr);
        // The flag decides the outcome: true earns the reward, false ends the video without one.
        // The two frames that follow give an earned reward time to become a popup.
        ads().showing()->close(toTheEnd);
        game.frame();
        game.frame();
    }
    // gtest builds a new fixture for every test, so no stored value or scene object carries over
    // from one to the next.
    GameHarness game;
};

TEST_F(Gifts, FreeManaVideoWatchedToTheEndPaysThroughThePopupAndRestartsTheHour) {
    dismissDaily();
    EXPECT_EQ(text("freeManaComponent/timeLeftText"), "Collect");
    EXPECT_TRUE(game.object("freeManaComponent/dot").activeSelf());
    // 95 + 10 goes over the cap of 100, so a payment cut off at the cap would show as 100 instead
    // of 105.
    game.prefs().setInt(PrefKeys::spins, 95);

    watchFreeManaVideo(true);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(text("modals/rewardPopup/titleText"), "Free Mana");
    EXPECT_EQ(text("modals/rewardPopup/rewardText"), "10");
    EXPECT_FALSE(game.object("modals/freeCoinsModal").activeSelf());
    // Nothing is paid before the popup is collected.
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 95);

    // Counted before the collect, because other notifications may be waiting already; the collect
    // must add exactly one.
    const std::size_t notificationsBefore = game.notifications().pending().size();
    game.tap("modals/rewardPopup/collectButton");
    game.frame();
    EXPECT_EQ(popup(), nullptr);
    // Past the mana cap of 100: the gift has none.
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 105);
    // The stamp is on the game clock, whereas the reminder below fires an hour after the device's
    // local time.
    EXPECT_EQ(stored(PrefKeys::lastTimeGotGift), clock());
    const auto pending = game.notifications().pending();
    ASSERT_EQ(pending.size(), notificationsBefore + 1);
    EXPECT_EQ(pending.back().notification.title, "Free mana in Glimmerhold!");
    EXPECT_EQ(pending.back().notification.fireTime, game.clock().nowLocal().addHours(1));

    game.advance(1.0);
    // One second into the hour's wait the label stands at 00:59:59, and meanwhile the launcher
    // cannot be pressed.
    EXPECT_EQ(text("freeManaComponent/timeLeftText"), "00:59:59");
    EXPECT_FALSE(game.object("freeManaComponent").getComponent<Button>()->interactable());
    EXPECT_FALSE(game.object("freeManaComponent/dot").activeSelf());
    EXPECT_FALSE(game.slotMachine().freeCoinsDot->activeSelf());
}

TEST_F(Gifts, FreeManaVideoClosedEarlyPaysNothing) {
    dismissDaily();
    // What is stored before the video must still be there afterwards; with the date untouched the
    // launcher stays on Collect.
    const std::int32_t spins = game.prefs().getInt(PrefKeys::spins);
    const std::string last = game.prefs().getString(PrefKeys::lastTimeGotGift);
    watchFreeManaVideo(false);
    // Well beyond the two frames in which an earned video brings up its popup, so a late one would
    // be caught too.
    game.advance(0.5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), spins);
    EXPECT_EQ(game.prefs().getString(PrefKeys::lastTimeGotGift), last);
    EXPECT_EQ(text("freeManaComponent/timeLeftText"), "Collect");
}

TEST_F(Gifts, AFreeManaVideoThatFailedToLoadIsAskedForAgainAtTheNextWatch) {
    dismissDaily();
    // From here on a video loads only when the test says so, and the next one fails.
    ads().loadsAtOnce = false;
    // The request comes after the switch above, so the new video stays pending until failLoading
    // settles it. In the other order it would load at once.
    AdsManager::Instance()->RequestRewardBasedVideo();
    dynamic_cast<MemoryAd&>(*AdsManager::Instance()->rewardBasedVideo).failLoading();
    game.tap("freeManaComponent");
    game.frame();
    EXPECT_EQ(text("modals/freeCoinsModal/videoStatusText"), "No video is ready yet. Try again in a moment.");

    // The SDK keeps a list of its ads, so growth by one proves that the tap sent a new request
    // although there was nothing to show.
    const std::size_t requested = ads().ads().size();
    game.tap("modals/freeCoinsModal/watchVideoButton");
    EXPECT_EQ(ads().showing(), nullptr);
    ASSERT_EQ(ads().ads().size(), requested + 1);
    // The last ad in the list is the one the tap asked for. Once it has loaded, a frame clears the
    // message, and a second tap is needed to show the video.
    ads().ads().back()->finishLoading();
    game.frame();
    EXPECT_EQ(text("modals/freeCoinsModal/videoStatusText"), "");
    game.tap("modals/freeCoinsModal/watchVideoButton");
    ASSERT_NE(ads().showing(), nullptr);
    ads().showing()->close(true);
    game.frame();
    game.frame();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(text("modals/rewardPopup/titleText"), "Free Mana");
}

TEST_F(Gifts, TwoEarnedVideosMakeTwoPopupsThatEachPay) {
    dismissDaily();
    game.prefs().setInt(PrefKeys::spins, 0);
    // The finish event is raised directly, without an ad, and twice before a frame runs, so two
    // rewards are waiting at the same time and neither may swallow the other.
    AdsManager::Instance()->videoDidFinish.invoke();
    AdsManager::Instance()->videoDidFinish.invoke();
    game.frame();
    game.frame();
    // The later popup lies on top; each collect pays and removes its own.
    game.tap("modals/rewardPopup/collectButton");
    game.frame();
    ASSERT_NE(popup(), nullptr);
    game.tap("modals/rewardPopup/collectButton");
    game.frame();
    EXPECT_EQ(popup(), nullptr);
    // Two gifts of 10 on an empty balance; 10 here would mean that one of them got lost.
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 20);
}

// The window draws the frame that pays the mana and may then sleep: the spin button is lit at
// the end of that very frame.
TEST_F(Gifts, ManaFromARefillOrTheFreeManaLightsTheSpinButtonInTheFrameThatPaysIt) {
    dismissDaily();
    // A reference to the live image, so greyed reads the colour of the moment whenever it is
    // called.
    const Image& look = *game.object("spinButton").getComponent<Image>();
    const auto greyed = [&] { return look.color().r < 1.0f; };
    // Stops right after the frame that changed the mana, so the colour can be checked with no
    // further frame in between. The limit of 300 frames ends the wait if nothing is paid, and the
    // ASSERT_GT below then fails.
    const auto frameUntilManaChanges = [&] {
        const std::int32_t before = game.prefs().getInt(PrefKeys::spins);
        for (int i = 0; i < 300 && game.prefs().getInt(PrefKeys::spins) == before; ++i) game.frame();
    };

    // Without mana the button is grey, and a refill stamp two hours old makes a refill due. One
    // frame runs before the check so that the grey state is seen first; otherwise a lit button
    // afterwards would prove nothing.
    game.prefs().setInt(PrefKeys::spins, 0);
    game.prefs().setString(PrefKeys::lastTimeGotExtraMana,
                           formatPackedDate(clock().addHours(-2), game.clock()));
    game.frame();
    ASSERT_TRUE(greyed());
    frameUntilManaChanges();  // the refill, on the clock's next tick
    ASSERT_GT(game.prefs().getInt(PrefKeys::spins), 0);
    EXPECT_FALSE(greyed());

    game.prefs().setInt(PrefKeys::spins, 0);
    watchFreeManaVideo(true);
    ASSERT_NE(popup(), nullptr);
    ASSERT_TRUE(greyed());
    // Press and release go straight to the input at the button's position, so the one frame below
    // has to handle the collect, pay the 10 mana and light the spin button.
    const Vec3 at = game.object("modals/rewardPopup/collectButton").position();
    game.engine().input().pointerDown({at.x, at.y});
    game.engine().input().pointerUp({at.x, at.y});
    game.frame();
    ASSERT_EQ(game.prefs().getInt(PrefKeys::spins), 10);
    EXPECT_FALSE(greyed());
}

TEST_F(Gifts, DailyOpensWhenDuePaysOnceAndIsDueAgainAfterMidnight) {
    const std::int32_t before = coins();
    EXPECT_FALSE(game.object("modals/dailyModal").activeSelf());
    game.advance(5.1);
    ASSERT_TRUE(game.object("modals/dailyModal").activeSelf());
    EXPECT_EQ(text("modals/dailyModal/collectButtonChoice/amount"), "10");
    EXPECT_EQ(text("modals/dailyModal/watchVideoButtonChoice/amount"), "20");

    game.tap("modals/dailyModal/collectButtonChoice/collectButton");
    EXPECT_FALSE(game.object("modals/dailyModal").activeSelf());
    EXPECT_EQ(coins(), before + 10);
    // Stamp and notification both follow the game clock here. The notification comes a full day
    // after the collect, not at the next midnight.
    EXPECT_EQ(stored(PrefKeys::lastTimeGotDaily), clock());
    EXPECT_EQ(game.notifications().pending().back().notification.fireTime, clock().addDays(1));

    // However it is asked again the same day, nothing more is paid.
    SlotMachine& machine = game.slotMachine();
    // Four routes to a second payment: givePlayerDaily, which does not even open the modal, the
    // collect button in a modal forced open, and the two payout methods called directly.
    machine.givePlayerDaily();
    EXPECT_FALSE(game.object("modals/dailyModal").activeSelf());
    machine.showDailyModal();
    game.tap("modals/dailyModal/collectButtonChoice/collectButton");
    machine.playerCollectedDaily();
    machine.playerCollectedDailyDouble();
    EXPECT_EQ(coins(), before + 10);
    game.advance(1.0);
    EXPECT_NE(text("dailyComponent/timeLeftText"), "Collect");

    // A second before the clock's midnight, then just after it.
    TimeService::Instance()->UpdateTime(kServerTime.date().addDays(1).addSeconds(-2.0));
    // The clock was set to 23:59:58 on 10 June, so after one second 00:00:01 is left, and two more
    // reach 00:00:01 on 11 June. The gift goes by the date: it is due again less than 18 hours of
    // clock time after the first collect.
    game.advance(1.0);
    EXPECT_EQ(text("dailyComponent/timeLeftText"), "00:00:01");
    game.advance(2.0);
    EXPECT_EQ(text("dailyComponent/timeLeftText"), "Collect");
    machine.dailyComponent->tooltipText->setText("");
    game.tap("dailyComponent");
    ASSERT_TRUE(game.object("modals/dailyModal").activeSelf());
    game.tap("modals/dailyModal/collectButtonChoice/collectButton");
    EXPECT_EQ(coins(), before + 20);
}

TEST_F(Gifts, DailyDoublePaysTwiceTheAmountOnlyForAVideoWatchedToTheEnd) {
    const std::int32_t before = coins();
    const std::int32_t spins = game.prefs().getInt(PrefKeys::spins);
    game.advance(5.1);
    const std::string watch = "modals/dailyModal/watchVideoButtonChoice/watchVideoButton";

    // A video closed early pays nothing and leaves the modal open, so the same button can be tried
    // again.
    game.tap(watch);
    ASSERT_NE(ads().showing(), nullptr);
    ads().showing()->close(false);
    game.advance(0.5);
    EXPECT_EQ(coins(), before);
    EXPECT_TRUE(game.object("modals/dailyModal").activeSelf());

    game.tap(watch);
    ASSERT_NE(ads().showing(), nullptr);
    ads().showing()->close(true);
    game.advance(0.5);
    EXPECT_EQ(coins(), before + 20);
    EXPECT_FALSE(game.object("modals/dailyModal").activeSelf());
    // Neither the free mana nor anything else was paid on the way.
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), spins);

    // The next free mana video pays free mana again, not the daily double.
    game.slotMachine().showFreeCoinsAd();
    ASSERT_NE(ads().showing(), nullptr);
    ads().showing()->close(true);
    game.advance(0.5);
    // The popup together with unchanged coins shows that the daily double's claim on a finished
    // video ended with its own payout.
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(coins(), before + 20);
}

TEST_F(Gifts, DailyWithNoVideoLoadedSaysSoAndPaysNothing) {
    // Switched off before the loaded video is used up, because its replacement would otherwise be
    // ready at once and the tap below would show it.
    ads().loadsAtOnce = false;
    // The slot loaded at start was used; its replacement never finishes loading.
    AdsManager::Instance()->ShowAdmobRewardedVideo();
    ads().showing()->close(false);
    game.advance(5.1);
    const std::int32_t before = coins();
    game.tap("modals/dailyModal/watchVideoButtonChoice/watchVideoButton");
    EXPECT_EQ(ads().showing(), nullptr);
    EXPECT_EQ(text("modals/dailyModal/videoStatusText"), "No video is ready yet. Try again in a moment.");
    EXPECT_EQ(coins(), before);
}

TEST(GiftsWithoutServerTime, NothingIsOfferedOrStored) {
    // Built without the Gifts fixture, whose SetUp would answer the time request. Six seconds go
    // past the five after which the daily gift would open.
    GameHarness game;
    game.launch();
    game.advance(6.0);
    EXPECT_FALSE(game.object("modals/dailyModal").activeSelf());
    const std::int32_t before = game.prefs().getInt(PrefKeys::coins);
    // Called directly, past the closed modal: without the server's time both methods must leave
    // the coins and the stored date alone.
    game.slotMachine().playerCollectedDaily();
    game.slotMachine().playerCollectedDailyDouble();
    EXPECT_EQ(game.prefs().getInt(PrefKeys::coins), before);
    EXPECT_TRUE(game.prefs().getString(PrefKeys::lastTimeGotDaily).empty());
    EXPECT_EQ(game.object("freeManaComponent/timeLeftText").getComponent<Text>()->text(), "--:--:--");
    EXPECT_EQ(game.object("dailyComponent/timeLeftText").getComponent<Text>()->text(), "--:--:--");
}

} // namespace
} // namespace glim
