// What the player reads through the protocol when a press changes nothing, or when a win or a
// reward is shown: the notice line's reasons and the unavailable looks, the raise that stops at
// the highest bet, the big-win banner's count and its dismissal, and the star reward's Claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Automation.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"
#include "widgets/NoticeLine.h"
#include "widgets/WinModal.h"

namespace glim {
namespace {

constexpr const char* kGrey = "ok 0.45 0.45 0.45 1";
constexpr const char* kLit = "ok 1 1 1 1";
constexpr const char* kUnlock = "modals/coinProgressionModal/scrollView/content/scrollviewContent/Dogecoin/buyImage/unlockButton";

class ButtonAnswersProtocolTest : public ::testing::Test {
protected:
    std::vector<std::string> lines(std::string_view line) { return automation().execute(line).lines; }
    std::string one(std::string_view line) {
        const auto answer = lines(line);
        return answer.size() == 1 ? answer[0] : "<" + std::to_string(answer.size()) + " lines>";
    }
    void run(std::initializer_list<std::string_view> commands) {
        for (std::string_view command : commands) ASSERT_EQ(one(command), "ok") << command;
    }
    std::string notice() { return one("text noticeLine/text"); }
    Automation& automation() { return game.session().automation(); }

    testing::GameHarness game;
};

TEST_F(ButtonAnswersProtocolTest, APressThatChangesNothingSaysWhyAndLooksIt) {
    game.launch();  // a new player, at level 0 with the one bet X1
    // 2026-12-24 20:00:00 UTC: the refill and the free mana run on a trusted clock.
    ASSERT_TRUE(game.answerTime(R"({"serverTime":"1798142400000"})"));
    run({"advance 6", "tap modals/dailyModal/collectButtonChoice/collectButton", "advance 0.5"});

    EXPECT_EQ(one("get increaseMultiplierButton color"), kGrey);
    EXPECT_EQ(one("get maxBetButton color"), kGrey);
    EXPECT_EQ(one("get decreaseMultiplierButton color"), kGrey) << "one bet: nothing to go round to";
    for (const char* button : {"increaseMultiplierButton", "maxBetButton", "decreaseMultiplierButton"}) {
        SCOPED_TRACE(button);
        run({"advance 3"});
        EXPECT_EQ(one("active noticeLine"), "ok false") << "the line goes after its moment";
        run({std::string("tap ") + button});
        EXPECT_EQ(notice(), "ok Bet X2 opens at level 1");
        EXPECT_EQ(one("active noticeLine"), "ok true");
        EXPECT_EQ(one("text multiplierText"), "ok X1");
    }

    // An unlock short of coins, of the paying currency, or both.
    run({"tap cryptoMapButton", "advance 0.3"});
    struct Short {
        int coins;
        int shiba;
        const char* says;
    };
    for (const Short c : {Short{80000, 4000, "ok 2,000 more Shiba to unlock Dogecoin"},
                          Short{79000, 6000, "ok 1,000 more coins to unlock Dogecoin"},
                          Short{50000, 0, "ok 30,000 more coins and 6,000 more Shiba to unlock Dogecoin"}}) {
        SCOPED_TRACE(c.says);
        run({"prefs set-int coins " + std::to_string(c.coins), "prefs set-int ShibacoinCount " + std::to_string(c.shiba),
             "tap modals/coinProgressionModal/closeButton", "advance 0.3", "tap cryptoMapButton", "advance 0.3"});
        EXPECT_EQ(one(std::string("get ") + kUnlock + " color"), kGrey);
        run({std::string("tap ") + kUnlock});
        EXPECT_EQ(notice(), c.says);
        EXPECT_EQ(one("prefs get coins"), "ok int " + std::to_string(c.coins)) << "nothing paid";
    }
    run({"prefs set-int ShibacoinCount 6000", "prefs set-int coins 80000", "tap modals/coinProgressionModal/closeButton",
         "advance 0.3", "tap cryptoMapButton", "advance 0.3"});
    EXPECT_EQ(one(std::string("get ") + kUnlock + " color"), kLit) << "one the player can pay looks it";
    run({"tap modals/coinProgressionModal/closeButton", "advance 0.3", "prefs set-int coins 50000"});

    // Out of mana: when the refill comes, and the free mana offered while it is due.
    run({"prefs set-int spins 0", "advance 2"});
    EXPECT_EQ(one("get spinButton color"), kGrey);
    run({"tap spinButton"});
    const std::string outOfMana = notice();
    EXPECT_EQ(outOfMana.rfind("ok Out of mana. +10 Mana in 00:", 0), 0u) << outOfMana;
    EXPECT_EQ(one("active modals/freeCoinsModal"), "ok true");
    EXPECT_EQ(one("prefs get spins"), "ok int 0");
    run({"tap modals/freeCoinsModal/skipButton", "advance 0.3"});

    // The gift icon offers the free mana only while it is due, and otherwise says when.
    EXPECT_EQ(one("get freeCoinsButton color"), kLit);
    run({"tap freeCoinsButton", "advance 0.2"});
    EXPECT_EQ(one("active modals/freeCoinsModal"), "ok true");
    run({"tap modals/freeCoinsModal/skipButton", "advance 0.3"});
    // The gift taken a moment ago (the save's date of the refill just made), as the launcher
    // learns at the next server answer.
    const std::string now = one("prefs get lastTimeGotExtraMana");
    ASSERT_EQ(now.rfind("ok string ", 0), 0u) << now;
    run({"prefs set-string lastTimeGotGift " + now.substr(10), "pause"});
    ASSERT_TRUE(game.answerTime(R"({"serverTime":"1798142410000"})"));
    run({"resume", "advance 1.5"});
    EXPECT_EQ(one("get freeCoinsButton color"), kGrey);
    run({"tap freeCoinsButton", "advance 0.2"});
    EXPECT_EQ(one("active modals/freeCoinsModal"), "ok false") << "no video is offered for nothing";
    const std::string gift = notice();
    EXPECT_EQ(gift.rfind("ok Free mana in 00:5", 0), 0u) << gift;
}

TEST_F(ButtonAnswersProtocolTest, RaiseStopsAtTheHighestBetAndSaysWhatOpensTheNext) {
    struct Case {
        int level;
        std::vector<const char*> labels;  // after each raise from X1
        const char* says;
    };
    const Case cases[] = {
        {3, {"ok X2", "ok X3", "ok X3", "ok X3"}, "ok Bet X5 opens at level 6"},
        {6, {"ok X2", "ok X3", "ok X5", "ok X5", "ok X5"}, "ok X5 is the highest bet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        testing::GameHarness player;
        testing::launchPlayer(player, {.level = c.level});
        Automation& protocol = player.session().automation();
        const auto ask = [&protocol](std::string_view line) {
            const auto answer = protocol.execute(line).lines;
            return answer.size() == 1 ? answer[0] : std::string("<lines>");
        };
        EXPECT_EQ(ask("get increaseMultiplierButton color"), kLit);
        for (const char* label : c.labels) {
            ASSERT_EQ(ask("tap increaseMultiplierButton"), "ok");
            EXPECT_EQ(ask("text multiplierText"), label);
        }
        // The looks follow at the end of the frame.
        ASSERT_EQ(ask("advance 0.1"), "ok");
        EXPECT_EQ(ask("text noticeLine/text"), c.says);
        EXPECT_EQ(ask("get increaseMultiplierButton color"), kGrey);
        EXPECT_EQ(ask("get maxBetButton color"), kGrey);
        EXPECT_EQ(ask("get decreaseMultiplierButton color"), kLit);
        ASSERT_EQ(ask("tap decreaseMultiplierButton"), "ok");
        ASSERT_EQ(ask("advance 0.1"), "ok");
        EXPECT_EQ(ask("get increaseMultiplierButton color"), kLit);
    }
}

TEST(ButtonAnswersProtocol, TheBigWinBannerCountsTheWinUpAndATapOrEscapePutsItAway) {
    // Without the spin ads, so every spin lands at once.
    testing::GameHarness game{MainScreenSettings{.noAds = true}};
    game.launch();
    Automation& protocol = game.session().automation();
    const auto lines = [&protocol](std::string_view line) { return protocol.execute(line).lines; };
    const auto one = [&lines](std::string_view line) {
        const auto answer = lines(line);
        return answer.size() == 1 ? answer[0] : std::string("<lines>");
    };
    const auto run = [&one](std::initializer_list<std::string> commands) {
        for (const std::string& command : commands) ASSERT_EQ(one(command), "ok") << command;
    };
    // The third spin of a new player lands the scripted three chests: 10,000 coins, three stars.
    const double landed = 2.3;
    for (const char* away : {"tap winModal", "key escape", ""}) {
        SCOPED_TRACE(*away ? away : "by itself");
        run({"prefs set-int numberOfSpins 2", "tap spinButton", "advance " + std::to_string(landed)});
        EXPECT_EQ(one("active winModal"), "ok true");
        EXPECT_EQ(one("active winModal/threeStars"), "ok true");
        EXPECT_NE(one("text winModal/amountText"), "ok 10,000") << "it counts up";
        EXPECT_EQ(lines("popups"), (std::vector<std::string>{"ok 1", "shown winBanner 90"}));
        run({"advance " + std::to_string(WinModal::kCountSeconds)});
        EXPECT_EQ(one("text winModal/amountText"), "ok 10,000");
        EXPECT_EQ(one("text winnings"), "ok 10,000");
        // Past the win's own second it still holds the reels, until it is put away.
        run({"advance 1"});
        EXPECT_EQ(lines("popups"), (std::vector<std::string>{"ok 1", "shown winBanner 90"}));
        if (*away) run({away});
        else run({"advance " + std::to_string(WinModal::kHoldSeconds)});
        run({"advance 0.5"});
        EXPECT_EQ(one("active winModal"), "ok false");
        EXPECT_EQ(lines("popups"), std::vector<std::string>{"ok 0"});
    }
}

TEST_F(ButtonAnswersProtocolTest, AStarRewardThatCanBeCollectedHasAClaimButton) {
    game.prefs().setInt("ShibacoinCount", 12500);
    testing::launchPlayer(game, {.mana = 40});
    run({"tap coinCollectionButton", "advance 0.3", "tap modals/coinCollectionModal/coinCounterShiba", "advance 0.3"});
    const std::string line = "modals/cryptoRewardModal/rewardLine";
    EXPECT_EQ(one("active " + line + "OneStar/claimButton"), "ok true");
    EXPECT_EQ(one("active " + line + "TwoStar/claimButton"), "ok true");
    EXPECT_EQ(one("active " + line + "ThreeStar/claimButton"), "ok false") << "30,000 not reached";
    EXPECT_EQ(one("text " + line + "OneStar/claimButton/label"), "ok Claim");

    const int sounds = game.audio().playCount("coinWin");
    run({"tap " + line + "OneStar/claimButton"});
    EXPECT_EQ(one("prefs get spins"), "ok int 90");
    EXPECT_EQ(one("prefs get hasCollectedReward1StarShiba"), "ok string true");
    EXPECT_EQ(one("active " + line + "OneStar/claimButton"), "ok false");
    EXPECT_EQ(one("active " + line + "OneStar/collectedText"), "ok true");
    EXPECT_EQ(game.audio().playCount("coinWin"), sounds + 1);
    // The bar fills to the new mana rather than jumping.
    EXPECT_EQ(one("text modals/cryptoRewardModal/spinCounter/sliderText"), "ok 40/100");
    run({"advance 2"});
    EXPECT_EQ(one("text modals/cryptoRewardModal/spinCounter/sliderText"), "ok 90/100");
}

} // namespace
} // namespace glim
