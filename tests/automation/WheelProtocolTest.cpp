// The fortune wheel driven as a QA script drives it: the automation protocol's tap, swipe,
// advance, text and prefs commands on the whole screen, with the clock set by a time server
// answer.
#include <gtest/gtest.h>

#include <string>

#include "automation/Automation.h"
#include "common/Format.h"
#include "platform/FakeHttpClient.h"
#include "support/GameHarness.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

class WheelProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.prefs().setString("hasInited", "true");
        game.prefs().setInt("coins", 50000);
        game.launch();
        // The server's answer: 2026-03-02 10:00:00 UTC; the last wheel spin is seeded a week before.
        ASSERT_TRUE(game.answerTime(R"({"serverTime":"1772445600000"})"));
        game.advance(6.0);
        ASSERT_TRUE(TimeService::Instance()->holdsServerTime());
        // The daily coins offer themselves 5 s after the answer; put them away first.
        game.object("modals/dailyModal").setActive(false);
        automation = std::make_unique<Automation>(game.engine());
    }
    std::string one(std::string_view line) {
        const auto lines = automation->execute(line).lines;
        return lines.size() == 1 ? lines[0] : "<" + std::to_string(lines.size()) + " lines>";
    }

    testing::GameHarness game;
    std::unique_ptr<Automation> automation;
};

TEST_F(WheelProtocolTest, ASwipeSpinsTheWheelOnceAndTheLauncherCountsDownAnHour) {
    EXPECT_EQ(one("active wheelComponent/dot"), "ok true");
    EXPECT_EQ(one("tap wheelComponent"), "ok");
    EXPECT_EQ(one("advance 0.1"), "ok");
    EXPECT_EQ(one("active modals/wheelGame"), "ok true");
    const std::string weekAgo = one("prefs get lastTimeGotWheel");

    EXPECT_EQ(one("swipe 540 1100 540 900 0.2"), "ok");
    EXPECT_EQ(one("advance 0.5"), "ok");
    const std::string spunAt = one("prefs get lastTimeGotWheel");
    EXPECT_NE(spunAt, weekAgo);
    // The second swipe, mid-turn, changes nothing.
    EXPECT_EQ(one("swipe 540 1100 540 900 0.2"), "ok");
    EXPECT_EQ(one("advance 3.5"), "ok");
    EXPECT_EQ(one("prefs get lastTimeGotWheel"), spunAt);
    EXPECT_EQ(one("text modals/rewardPopup/titleText"), "ok Wheel Reward");
    const std::string prize = one("text modals/rewardPopup/rewardText");
    const bool ofTheTable = prize == "ok 6,000" || prize == "ok 24,000" || prize == "ok 48,000" || prize == "ok 12,000";
    EXPECT_TRUE(ofTheTable) << prize;
    EXPECT_EQ(one("tap modals/rewardPopup/collectButton"), "ok");
    EXPECT_EQ(one("advance 0.1"), "ok");
    EXPECT_EQ(one("active modals/rewardPopup"), "error no object at modals/rewardPopup");
    EXPECT_EQ(one("active modals/wheelGame"), "ok false");
    std::string digits;
    for (const char c : prize.substr(3))
        if (c != ',') digits += c;
    EXPECT_EQ(one("prefs get coins"), "ok int " + std::to_string(50000 + std::stoi(digits)));

    // An hour from the swipe, less the four seconds played since.
    EXPECT_EQ(one("active wheelComponent/dot"), "ok false");
    EXPECT_EQ(one("text wheelComponent/timeLeftText"), "ok 00:59:56");
    EXPECT_EQ(one("tap wheelComponent"), "ok");
    EXPECT_EQ(one("advance 0.1"), "ok");
    EXPECT_EQ(one("active modals/wheelGame"), "ok false");
}

} // namespace
} // namespace glim
