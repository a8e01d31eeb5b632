// A day of challenges played as a QA script plays it, through the automation protocol, with the
// clock set by a time server answer and moved on to the next midnight: spend, earn-in-spins and
// spins progress, the popup, the single and the doubled payout, the end of the chain and the
// new day's chain.
#include <gtest/gtest.h>

#include <string>

#include "automation/Automation.h"
#include "platform/MemoryAdsSdk.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

class ChallengeProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        launchPlayer(game);
        // 2026-12-24 20:00:00 UTC, a Thursday: spend 4K, earn 3K in 30 spins, spin 40 times.
        ASSERT_TRUE(game.answerTime(R"({"serverTime":"1798142400000"})"));
        game.advance(6.0);
        game.object("modals/dailyModal").setActive(false);
        automation = std::make_unique<Automation>(game.engine());
    }
    std::string one(std::string_view line) {
        const auto lines = automation->execute(line).lines;
        return lines.size() == 1 ? lines[0] : "<" + std::to_string(lines.size()) + " lines>";
    }
    std::int32_t number(std::string_view key) {
        const std::string answer = one("prefs get " + std::string(key));
        return answer.rfind("ok int ", 0) == 0 ? std::stoi(answer.substr(7)) : -999;
    }
    void spin() {
        ASSERT_EQ(one("tap spinButton"), "ok");
        // The interstitial a spin brings comes before its reels.
        closeAnyAd();
        // The reels, then the win's presentation, which what the spin brought waits behind.
        ASSERT_EQ(one("advance 3.5"), "ok");
    }
    // The interstitials that spins and collects bring up are closed as their player would.
    void closeAnyAd() {
        while (auto ad = dynamic_cast<MemoryAdsSdk&>(game.engine().ads()).showing()) ad->close(false);
        game.advance(0.1);
    }

    testing::GameHarness game;
    std::unique_ptr<Automation> automation;
};

TEST_F(ChallengeProtocolTest, ADayOfChallengesPlayedThroughToTheNextMidnight) {
    EXPECT_EQ(one("prefs get challengeDay"), "ok string Thursday");
    EXPECT_EQ(one("active dailyChallengeButton/dailyChallengeActiveImage"), "ok true");

    // Spend: the bet of each spin.
    spin();
    spin();
    EXPECT_EQ(number("currentChallengeProgress"), 200);
    EXPECT_EQ(one("tap dailyChallengeButton"), "ok");
    EXPECT_EQ(one("advance 0.1"), "ok");
    EXPECT_EQ(one("text modals/dailyChallengeModal/challengeText"), "ok Spend 4K Coins");
    EXPECT_EQ(one("text modals/dailyChallengeModal/sliderText"), "ok 200/4K");
    EXPECT_EQ(one("tap modals/dailyChallengeModal/closeButton"), "ok");

    // The spin that reaches the goal offers the popup, screen shown or not; it pays once.
    EXPECT_EQ(one("prefs set-int currentChallengeProgress 3950"), "ok");
    spin();
    EXPECT_EQ(one("active modals/dailyChallengePopup"), "ok true");
    EXPECT_EQ(one("text modals/dailyChallengePopup/coinText"), "ok 20K");
    // It names the challenge it pays for.
    EXPECT_EQ(one("text modals/dailyChallengePopup/challengeText"), "ok Spend 4K Coins");
    std::int32_t coins = number("coins");
    EXPECT_EQ(one("tap modals/dailyChallengePopup/collectButton"), "ok");
    closeAnyAd();
    EXPECT_EQ(one("tap modals/dailyChallengePopup/collectButton"),
              "error no object at modals/dailyChallengePopup/collectButton");
    EXPECT_EQ(number("coins"), coins + 20000);
    EXPECT_EQ(number("todaysChallengeStep"), 1);
    EXPECT_EQ(number("leftInEarnInSpins"), 30);

    // Earn in spins: what the reels pay, while the spins count down.
    coins = number("coins");
    spin();
    spin();
    EXPECT_EQ(number("currentChallengeProgress"), number("coins") - coins);
    EXPECT_EQ(number("leftInEarnInSpins"), 28);
    EXPECT_EQ(one("text modals/dailyChallengeModal/leftText"), "ok 28 Spins Left");

    // Doubled by the video watched to its end.
    EXPECT_EQ(one("prefs set-int currentChallengeProgress 3000"), "ok");
    EXPECT_EQ(one("tap dailyChallengeButton"), "ok");
    EXPECT_EQ(one("advance 0.1"), "ok");
    EXPECT_EQ(one("text modals/dailyChallengePopup/coinText"), "ok 40K");
    EXPECT_EQ(one("text modals/dailyChallengePopup/challengeText"), "ok Earn 3K Coins In 30 Spins");
    coins = number("coins");
    closeAnyAd();
    EXPECT_EQ(one("tap modals/dailyChallengePopup/doubleButton"), "ok");
    auto video = dynamic_cast<MemoryAdsSdk&>(game.engine().ads()).showing();
    ASSERT_TRUE(video && video->isRewarded());
    video->close(true);
    EXPECT_EQ(one("advance 0.6"), "ok");
    EXPECT_EQ(one("active modals/dailyChallengePopup"), "error no object at modals/dailyChallengePopup");
    EXPECT_EQ(number("coins"), coins + 80000);
    EXPECT_EQ(number("todaysChallengeStep"), 2);
    EXPECT_EQ(one("tap modals/dailyChallengeModal/closeButton"), "ok");

    // Spins, the last of the day.
    EXPECT_EQ(one("prefs set-int currentChallengeProgress 39"), "ok");
    spin();
    EXPECT_EQ(one("text modals/dailyChallengePopup/coinText"), "ok 60K");
    EXPECT_EQ(one("tap modals/dailyChallengePopup/collectButton"), "ok");
    closeAnyAd();
    EXPECT_EQ(number("todaysChallengeStep"), -1);
    EXPECT_EQ(one("active dailyChallengeButton/dailyChallengeActiveImage"), "ok false");
    EXPECT_EQ(one("tap dailyChallengeButton"), "ok");
    EXPECT_EQ(one("advance 0.1"), "ok");
    EXPECT_EQ(one("text modals/dailyChallengeModal/challengeText"), "ok You've finished your challenges for today");
    // Nothing is left to finish today: only the line about the next chain stays.
    EXPECT_EQ(one("text modals/dailyChallengeModal/hintText"), "ok A new chain starts every midnight.");

    // The clock moved to just before midnight: the next tick starts Friday's chain.
    TimeService::Instance()->UpdateTime(DateTime::fromDate(2026, 12, 24, 23, 59, 58));
    EXPECT_EQ(one("advance 1.5"), "ok");
    EXPECT_EQ(one("prefs get challengeDay"), "ok string Thursday");
    EXPECT_EQ(one("text modals/dailyChallengeModal/timeLeftText"), "ok 00:00:01 Left");
    EXPECT_EQ(one("advance 1.0"), "ok");
    EXPECT_EQ(one("prefs get challengeDay"), "ok string Friday");
    EXPECT_EQ(number("todaysChallengeStep"), 0);
    EXPECT_EQ(number("currentChallengeProgress"), 0);
    EXPECT_EQ(one("active dailyChallengeButton/dailyChallengeActiveImage"), "ok true");
    EXPECT_EQ(one("text modals/dailyChallengeModal/challengeText"), "ok Earn 4K Coins");
    EXPECT_EQ(one("text modals/dailyChallengeModal/sliderText"), "ok 0/4K");
    EXPECT_EQ(one("text modals/dailyChallengeModal/hintText"),
              "ok Finish one to collect its coins.\\nA new chain starts every midnight.");
}

} // namespace
} // namespace glim
