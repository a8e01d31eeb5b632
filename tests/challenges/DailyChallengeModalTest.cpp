// The challenge screen as the player sees it: each kind of challenge's line and bar at the
// player's level, the finished day, and the countdown to the clock's midnight.
#include <gtest/gtest.h>

#include <string>

#include "common/Format.h"
#include "core/SlotMachine.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "support/GameHarness.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

constexpr const char* kScreen = "modals/dailyChallengeModal/";

// A test usually calls launchAt once, then openOn for a screen it wants, and reads the result
// through text and shown. The server's time comes first, because openOn moves the clock of the
// running TimeService.
class DailyChallengeModalTest : public ::testing::Test {
protected:
    void launchAt(DateTime serverTime) {
        game.prefs().setString("hasInited", "true");
        game.launch();
        // The reply carries the time as a quoted string of Unix milliseconds.
        const std::string reply = R"({"serverTime":")" + std::to_string(serverTime.toUnixMilliseconds()) + R"("})";
        ASSERT_TRUE(game.answerTime(reply));
        game.advance(1.5);
        // Proves that the reply was taken in before a test builds on that clock.
        ASSERT_TRUE(TimeService::Instance()->holdsServerTime());
    }
    // Opens the screen on a day of the week, a week later each time so the day moves forward:
    // the first week starts on 2026-12-20, a Sunday.
    void openOn(int day, std::int32_t step, std::int32_t progress, std::int32_t level = 0, std::int32_t left = 0) {
        // Day 0 is Sunday the 20th and day 6 Saturday the 26th; day 0 on the second call gives 27
        // December. Even going from day 6 to day 0 therefore moves one day ahead.
        TimeService::Instance()->UpdateTime(DateTime::fromDate(2026, 12, 20 + day, 12).addDays(7 * weeksOpened_++));
        game.advance(1.0);
        // Written after the clock has moved and a second has run, so that the game's own work on a
        // new day comes before these values and not after.
        game.prefs().setInt("todaysChallengeStep", step);
        game.prefs().setInt("currentChallengeProgress", progress);
        game.prefs().setInt("coinProgressionIndex", level);
        game.prefs().setInt("leftInEarnInSpins", left);
        game.slotMachine().showDailyChallengeModal();
    }
    std::string text(const std::string& name) { return game.object(kScreen + name).getComponent<Text>()->text(); }
    // False as well when a parent of the object is hidden.
    bool shown(const std::string& name) { return game.object(kScreen + name).activeInHierarchy(); }

    testing::GameHarness game;
    int weeksOpened_ = 0;
};

TEST_F(DailyChallengeModalTest, EachKindShowsItsLineAndBarAtThePlayersLevel) {
    struct Case {
        const char* name;
        int day;
        std::int32_t step, progress, level, left;
        const char* line;
        const char* bar;
        const char* leftText;  // nullptr: hidden
        float value;
    };
    // 1999 must read 1.99K, where rounding would give 2K. 12345 of 10000 makes 1.2345, but the bar
    // stops at 1; that reached goal also hides the spins left, though 42 remain.
    const Case cases[] = {
        {"Monday's spins", 1, 0, 0, 0, 0, "Spin 10 Times", "0/10", nullptr, 0.0f},
        {"level-ups count plainly", 0, 1, 1, 7, 0, "Level up 2 Times", "1/2", nullptr, 0.5f},
        {"a spend goal doubles at level 7", 6, 1, 0, 7, 0, "Spend 16K Coins", "0/16K", nullptr, 0.0f},
        {"earn truncates", 3, 1, 1999, 0, 0, "Earn 7.5K Coins", "1.99K/7.5K", nullptr, 1999.0f / 7500.0f},
        {"earn in spins says the spins left", 2, 2, 12345, 0, 42, "Earn 10K Coins In 70 Spins", "12.3K/10K", nullptr,
         1.0f},
        {"earn in spins under way", 2, 2, 1000, 0, 42, "Earn 10K Coins In 70 Spins", "1K/10K", "42 Spins Left", 0.1f},
    };
    launchAt(DateTime::fromDate(2026, 12, 20, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(c.day, c.step, c.progress, c.level, c.left);
        EXPECT_EQ(text("challengeText"), c.line);
        EXPECT_EQ(text("sliderText"), c.bar);
        EXPECT_EQ(shown("leftText"), c.leftText != nullptr);
        // A null pointer must not be compared with a std::string.
        if (c.leftText) {
            EXPECT_EQ(text("leftText"), c.leftText);
        }
        EXPECT_FLOAT_EQ(game.object(std::string(kScreen) + "slider").getComponent<Slider>()->value(), c.value);
        // A reached goal hides the bar; the popup offers the reward instead.
        EXPECT_EQ(shown("slider"), c.value < 1.0f);
        EXPECT_EQ(shown("sliderText"), c.value < 1.0f);
        EXPECT_TRUE(shown("timeLeftText"));
    }
}

TEST_F(DailyChallengeModalTest, AFinishedDayHidesTheBarAndKeepsTheCountdown) {
    launchAt(DateTime::fromDate(2026, 12, 20, 10));
    // Step -1 stands for a day with no challenge left.
    openOn(1, -1, 0);
    EXPECT_EQ(text("challengeText"), "You've finished your challenges for today");
    EXPECT_FALSE(shown("slider"));
    EXPECT_FALSE(shown("sliderText"));
    EXPECT_FALSE(shown("leftText"));
    EXPECT_TRUE(shown("timeLeftText"));
}

TEST_F(DailyChallengeModalTest, TheCountdownRunsToTheClocksMidnightEvenAfterTheDailyCoins) {
    // Launched by hand and not through launchAt, since the screen is first looked at before the
    // server has answered.
    game.prefs().setString("hasInited", "true");
    game.launch();
    game.slotMachine().showDailyChallengeModal();
    game.advance(1.0);
    // No server time, no midnight to count to.
    EXPECT_EQ(text("timeLeftText"), "--:--:--");

    ASSERT_TRUE(game.answerTime(R"({"serverTime":")" +
                                   std::to_string(DateTime::fromDate(2024, 6, 10, 6, 13, 19).toUnixMilliseconds()) +
                                   R"("})"));
    game.advance(1.0);
    // One second after 06:13:19 it is 06:13:20, which leaves 17:46:40 to midnight.
    EXPECT_EQ(text("timeLeftText"), "17:46:40 Left");
    // The daily coins offer themselves; taking them leaves the countdown running.
    game.advance(5.0);
    const std::int32_t coins = game.prefs().getInt("coins");
    game.tap("modals/dailyModal/collectButtonChoice/collectButton");
    // Shows that the tap collected, so what follows is the countdown after the daily coins.
    ASSERT_GT(game.prefs().getInt("coins"), coins);
    game.advance(2.0);
    const DateTime now = TimeService::Instance()->GetTime();
    // 1 + 5 + 2 seconds have run since the answer, so the clock should stand near 06:13:27; taking
    // the coins must not set it back.
    ASSERT_GT(now, DateTime::fromDate(2024, 6, 10, 6, 13, 25));
    EXPECT_EQ(text("timeLeftText"), formatCountdown(DateTime::fromDate(2024, 6, 11) - now) + " Left");
}

} // namespace
} // namespace glim
