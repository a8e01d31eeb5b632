// The daily challenges through the whole screen: the day change on a server clock, what play
// counts, the popup a reached goal offers, and its payout once, doubled or after midnight.
#include <gtest/gtest.h>

#include <limits>

#include <string>

#include "core/SpinFixture.h"
#include "platform/Input.h"
#include "platform/MemoryAdsSdk.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

// 2026-12-20 is a Sunday; the week runs on from it.
DateTime weekday(int offset, int hour = 12) { return DateTime::fromDate(2026, 12, 20 + offset, hour); }
constexpr int kSunday = 0, kMonday = 1, kTuesday = 2, kThursday = 4, kSaturday = 6;
constexpr const char* kPopup = "modals/dailyChallengePopup";

class SlotMachineChallengesTest : public SpinFixture {
protected:
    static std::string reply(DateTime serverTime) {
        return R"({"serverTime":")" + std::to_string(serverTime.toUnixMilliseconds()) + R"("})";
    }
    // A player whose clock the server set on the given day; the daily coins are put away.
    void launchOn(int day, std::int32_t level = 0) {
        launchPlayer(game, {.level = level});
        ASSERT_TRUE(game.answerTime(reply(weekday(day, 10))));
        game.advance(6.0);
        ASSERT_TRUE(TimeService::Instance()->holdsServerTime());
        game.object("modals/dailyModal").setActive(false);
    }
    // A day of the week in a later week than the last one asked for: the day must move forward
    // for its chain to start.
    DateTime laterWeek(int day) { return weekday(day).addDays(7 * ++weeksLater_); }
    int weeksLater_ = 0;
    // Today's chain at a step with some progress, as earlier play would have left it.
    void atStep(std::int32_t step, std::int32_t progress, std::int32_t left = 0) {
        game.prefs().setInt("todaysChallengeStep", step);
        game.prefs().setInt("currentChallengeProgress", progress);
        game.prefs().setInt("leftInEarnInSpins", left);
    }
    bool popupOut() { return game.engine().root().find(kPopup) != nullptr; }
    std::string text(std::string_view path) { return game.object(path).getComponent<Text>()->text(); }
    MemoryAdsSdk& ads() { return dynamic_cast<MemoryAdsSdk&>(game.engine().ads()); }
    std::int32_t dailyInterstitialsShown() { return AdsManager::Instance()->slots()[1].shown; }
};

TEST_F(SlotMachineChallengesTest, TheDayChangesOnlyOnAServerClockAndRestartsTheChainAtMidnight) {
    launchPlayer(game);
    game.advance(3.0);
    EXPECT_EQ(game.prefs().getString("challengeDay"), "");
    // Play before a day is named counts for nothing.
    spinLine(game, {0, 2, 3});
    EXPECT_EQ(pref("currentChallengeProgress"), 0);

    // Monday 22:59:57.
    ASSERT_TRUE(game.answerTime(reply(weekday(kMonday, 23).addSeconds(-3))));
    game.advance(1.5);
    EXPECT_EQ(game.prefs().getString("challengeDay"), "Monday");
    EXPECT_EQ(pref("todaysChallengeStep"), 0);
    atStep(-1, 0);
    game.object("dailyChallengeButton/dailyChallengeActiveImage").setActive(false);
    game.advance(1.0);
    EXPECT_EQ(pref("todaysChallengeStep"), -1);

    // 23:59:59 to Tuesday 00:00:00: the new chain starts and its marker comes back.
    TimeService::Instance()->UpdateTime(weekday(kTuesday, 0).addSeconds(-1));
    game.prefs().setInt("currentChallengeProgress", 7);
    game.advance(1.0);
    EXPECT_EQ(game.prefs().getString("challengeDay"), "Tuesday");
    EXPECT_EQ(pref("todaysChallengeStep"), 0);
    EXPECT_EQ(pref("currentChallengeProgress"), 0);
    EXPECT_TRUE(game.object("dailyChallengeButton/dailyChallengeActiveImage").activeSelf());
}

TEST_F(SlotMachineChallengesTest, EachKindCountsItsOwnPlay) {
    struct Case {
        const char* name;
        int day;
        std::int32_t step;
        std::array<int, 3> line;
        std::int32_t progress;
    };
    // At bet 100: 0 2 3 pays 800 coins, 4 4 4 pays crypto only.
    const Case cases[] = {
        {"Spins counts the spin", kMonday, 0, {4, 4, 4}, 1},
        {"Spend counts the bet", kSunday, 0, {0, 2, 3}, 100},
        {"Earn counts the coins paid", kTuesday, 0, {0, 2, 3}, 800},
        {"Earn leaves crypto out", kTuesday, 0, {4, 4, 4}, 0},
        {"LevelUp ignores spins", kSunday, 1, {0, 2, 3}, 0},
    };
    launchOn(kSunday);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeService::Instance()->UpdateTime(laterWeek(c.day));
        game.advance(1.0);
        atStep(c.step, 0);
        spinLine(game, c.line);
        EXPECT_EQ(pref("currentChallengeProgress"), c.progress);
    }
}

TEST_F(SlotMachineChallengesTest, EarnInSpinsCountsItsSpinsDownAndStartsAgainWhenTheyRunOut) {
    launchOn(kThursday);
    // Thursday's second challenge: earn 3,000 coins in 30 spins.
    atStep(1, 0, 30);
    spinLine(game, {0, 2, 3});
    EXPECT_EQ(pref("currentChallengeProgress"), 800);
    EXPECT_EQ(pref("leftInEarnInSpins"), 29);

    atStep(1, 2000, 1);
    spinLine(game, {4, 4, 4});
    EXPECT_EQ(pref("currentChallengeProgress"), 0);
    EXPECT_EQ(pref("leftInEarnInSpins"), 30);

    // Reached on the last spin: finished, not restarted, and nothing counts any more.
    atStep(1, 2500, 1);
    spinLinePresented(game, {0, 2, 3});
    EXPECT_EQ(pref("currentChallengeProgress"), 3300);
    EXPECT_TRUE(popupOut());
    spinLine(game, {0, 2, 3});
    EXPECT_EQ(pref("currentChallengeProgress"), 3300);
    EXPECT_EQ(pref("leftInEarnInSpins"), 0);
}

TEST_F(SlotMachineChallengesTest, AnUnlockCountsTheCoinsItCostsForASpendChallenge) {
    launchOn(kSunday);
    atStep(0, 0);
    game.prefs().setInt("coins", 1'000'000);
    game.prefs().setInt("ShibacoinCount", 1'000'000);
    machine().handleLock(eCryptoCurrency::Dogecoin);
    EXPECT_EQ(pref("coinProgressionIndex"), 1);
    EXPECT_GT(pref("currentChallengeProgress"), 0);
    EXPECT_EQ(pref("coins"), 1'000'000 - pref("currentChallengeProgress"));
}

TEST_F(SlotMachineChallengesTest, AReachedGoalOffersOnePopupThatPaysOnceAndAdvancesTheChain) {
    launchOn(kMonday);
    // Past the run's first minute, when a collect may bring its ad; the timed one is kept away.
    AdsManager::Instance()->nextUpdate = std::numeric_limits<std::int32_t>::max();
    game.advance(PresentationQueue::kFirstAdAfterSeconds);
    atStep(0, 9);
    spinLine(game, {4, 4, 4});
    EXPECT_FALSE(popupOut()) << "the popup waits until the spin's win has played";
    game.advance(SlotMachine::kWinPresentationSeconds);
    ASSERT_TRUE(popupOut());
    game.advance(0.1);
    EXPECT_EQ(text(std::string(kPopup) + "/coinText"), "20K");
    // Opening the screen again does not add a second one.
    machine().showDailyChallengeModal();
    game.advance(0.1);
    std::size_t popups = 0;
    for (const auto& child : game.object("modals").children()) popups += child->name() == "dailyChallengePopup" ? 1 : 0;
    EXPECT_EQ(popups, 1u);

    const std::int32_t coins = pref("coins");
    game.tap(std::string(kPopup) + "/collectButton");
    game.advance(0.1);
    EXPECT_FALSE(popupOut());
    EXPECT_EQ(pref("coins"), coins + 20'000);
    EXPECT_EQ(pref("todaysChallengeStep"), 1);
    EXPECT_EQ(pref("currentChallengeProgress"), 0);
    EXPECT_EQ(dailyInterstitialsShown(), 1);
    EXPECT_EQ(game.analytics().events().back(),
              (AnalyticsEvent{"collectedChallenge", {{"step", AnalyticsValue{std::int32_t{0}}}}}));
}

TEST_F(SlotMachineChallengesTest, APlayerWithoutAdsCollectsWithoutAnInterstitial) {
    launchOn(kMonday);
    machine().noAds = true;
    atStep(0, 10);
    machine().showDailyChallengeModal();
    game.tap(std::string(kPopup) + "/collectButton");
    EXPECT_EQ(pref("todaysChallengeStep"), 1);
    EXPECT_EQ(dailyInterstitialsShown(), 0);
}

TEST_F(SlotMachineChallengesTest, EscapeCollectsThePopupRatherThanHideItsReward) {
    launchOn(kMonday);
    atStep(0, 10);
    machine().showDailyChallengeModal();
    const std::int32_t coins = pref("coins");
    game.engine().input().keyDown(Key::Escape);
    game.engine().input().keyUp(Key::Escape);
    game.advance(0.1);
    EXPECT_FALSE(popupOut());
    EXPECT_EQ(pref("coins"), coins + 20'000);
    EXPECT_EQ(pref("todaysChallengeStep"), 1);
}

TEST_F(SlotMachineChallengesTest, TheVideoDoublesTheRewardAndNeitherPathPaysTwice) {
    launchOn(kMonday);
    atStep(0, 10);
    machine().showDailyChallengeModal();
    ASSERT_TRUE(popupOut());
    const std::int32_t coins = pref("coins");

    // Closed early: nothing paid, the popup waits.
    game.tap(std::string(kPopup) + "/doubleButton");
    ASSERT_TRUE(ads().showing() && ads().showing()->isRewarded());
    ads().showing()->close(false);
    game.advance(1.0);
    EXPECT_TRUE(popupOut());
    EXPECT_EQ(pref("coins"), coins);

    game.advance(0.1);
    game.tap(std::string(kPopup) + "/doubleButton");
    ASSERT_TRUE(ads().showing());
    ads().showing()->close(true);
    // A tap while the doubled coins are on their way takes nothing from them.
    game.tap(std::string(kPopup) + "/collectButton");
    game.advance(0.6);
    EXPECT_FALSE(popupOut());
    EXPECT_EQ(pref("coins"), coins + 40'000);
    EXPECT_EQ(pref("todaysChallengeStep"), 1);
    EXPECT_EQ(dailyInterstitialsShown(), 0);

    // Another reward of the same video with no popup out pays nothing.
    AdsManager::Instance()->dailyChallengeVideoDidFinish.invoke();
    game.advance(0.6);
    EXPECT_EQ(pref("coins"), coins + 40'000);
    EXPECT_EQ(pref("todaysChallengeStep"), 1);
}

TEST_F(SlotMachineChallengesTest, WithoutALoadedVideoThePopupSaysSo) {
    launchOn(kMonday);
    atStep(0, 10);
    machine().showDailyChallengeModal();
    // The loaded video is watched part way; the next one is still loading.
    ads().loadsAtOnce = false;
    game.tap(std::string(kPopup) + "/doubleButton");
    ASSERT_TRUE(ads().showing());
    ads().showing()->close(false);
    game.advance(0.1);
    game.tap(std::string(kPopup) + "/doubleButton");
    EXPECT_EQ(text(std::string(kPopup) + "/statusText"), "No video is ready yet. Try again in a moment.");
    EXPECT_TRUE(popupOut());
}

TEST_F(SlotMachineChallengesTest, CollectingMovesAlongTheChainToTheEndOfTheDay) {
    struct Case {
        const char* name;
        int day;
        std::int32_t step;
        std::int32_t stepAfter;
        std::int32_t leftAfter;
        bool markerAfter;
    };
    const Case cases[] = {
        {"Saturday 1 to a Spins challenge leaves the spins alone", kSaturday, 1, 2, 5, true},
        {"Thursday 0 to an EarnInSpins challenge sets its spins", kThursday, 0, 1, 30, true},
        {"the third ends the day", kSunday, 2, -1, 5, false},
    };
    launchOn(kSunday);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeService::Instance()->UpdateTime(laterWeek(c.day));
        game.advance(1.0);
        atStep(c.step, 0, 5);
        game.object("dailyChallengeButton/dailyChallengeActiveImage").setActive(true);
        machine().playerCollectedChallenge(1000);
        EXPECT_EQ(pref("todaysChallengeStep"), c.stepAfter);
        EXPECT_EQ(pref("leftInEarnInSpins"), c.leftAfter);
        EXPECT_EQ(game.object("dailyChallengeButton/dailyChallengeActiveImage").activeSelf(), c.markerAfter);
    }
    machine().showDailyChallengeModal();
    EXPECT_EQ(text("modals/dailyChallengeModal/challengeText"), "You've finished your challenges for today");
}

TEST_F(SlotMachineChallengesTest, APopupCollectedAfterMidnightPaysWithoutMovingTheNewChain) {
    launchOn(kMonday);
    atStep(0, 10);
    machine().showDailyChallengeModal();
    ASSERT_TRUE(popupOut());
    TimeService::Instance()->UpdateTime(weekday(kTuesday, 0).addSeconds(-1));
    game.advance(1.0);
    ASSERT_EQ(game.prefs().getString("challengeDay"), "Tuesday");
    const std::int32_t coins = pref("coins");
    game.tap(std::string(kPopup) + "/collectButton");
    EXPECT_EQ(pref("coins"), coins + 20'000);
    EXPECT_EQ(pref("todaysChallengeStep"), 0);
}

TEST_F(SlotMachineChallengesTest, TwoFinishesOnTheSameNumberEachOfferTheirPopup) {
    // A level-up challenge of 2 collected, and the next finish on 2 again (as Friday's and
    // Saturday's do when a run spans both days).
    launchOn(kSunday);
    atStep(1, 2);
    machine().showDailyChallengeModal();
    game.tap(std::string(kPopup) + "/collectButton");
    ASSERT_FALSE(popupOut());
    atStep(1, 2);
    machine().showDailyChallengeModal();
    EXPECT_TRUE(popupOut());
}

TEST_F(SlotMachineChallengesTest, ASpinLeftInFlightCountsWhenTheNextRunPaysIt) {
    game.prefs().setString("challengeDay", "Monday");
    game.prefs().setString("spinInFlight", "100 Shiba 4 4 4");
    launchPlayer(game);
    EXPECT_EQ(pref("currentChallengeProgress"), 1);
}

} // namespace
} // namespace glim
