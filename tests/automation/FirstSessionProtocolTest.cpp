// A new player's first session played through the protocol, with a fixed seed and the clock set
// by a time server answer: what comes over the reels takes its turn. No ad while the reels turn
// (the second spin's comes before them), the win before the challenge popup it brought, no ad
// straight after a collect, autoplay paused under every popup and going on after, stopped by
// the unlock guidance, and the timed ad only on a clear screen with the reels idle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Automation.h"
#include "core/SlotMachine.h"
#include "platform/MemoryAdsSdk.h"
#include "services/AdsManager.h"
#include "scene/GameDriver.h"
#include "support/GameHarness.h"

namespace glim {
namespace {

class FirstSessionProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();  // a new player
        automation = &game.session().automation();
        // 2026-12-24 20:00:00 UTC, a Thursday: the first challenge spends 4K coins.
        ASSERT_TRUE(game.answerTime(R"({"serverTime":"1798142400000"})"));
    }
    std::vector<std::string> lines(std::string_view line) { return automation->execute(line).lines; }
    std::string one(std::string_view line) {
        const auto answer = lines(line);
        return answer.size() == 1 ? answer[0] : "<" + std::to_string(answer.size()) + " lines>";
    }
    std::int32_t number(std::string_view key) {
        const std::string answer = one("prefs get " + std::string(key));
        return answer.rfind("ok int ", 0) == 0 ? std::stoi(answer.substr(7)) : -999;
    }
    MemoryAdsSdk& ads() { return dynamic_cast<MemoryAdsSdk&>(game.engine().ads()); }
    bool adShowing() { return ads().showing() != nullptr; }
    void closeAd() {
        ASSERT_TRUE(adShowing());
        ads().showing()->close(false);
    }
    bool reelsIdle() { return GameDriver::idle(game.slotMachine()) && !game.slotMachine().spinInFlight(); }
    // Plays on in steps until the check holds, at most seconds; false when it never did.
    template <class Check>
    bool playUntil(double seconds, Check check, double step = 0.1) {
        for (double t = 0.0; t < seconds; t += step) {
            if (check()) return true;
            EXPECT_EQ(one("advance " + std::to_string(step)), "ok");
        }
        return check();
    }

    testing::GameHarness game;
    // The game's whole command set, as the programs read it.
    Automation* automation = nullptr;
};

TEST_F(FirstSessionProtocolTest, EverythingOverTheReelsTakesItsTurn) {
    // The daily coins offer themselves 5 s after the first answer, on a clear screen.
    ASSERT_EQ(one("advance 6"), "ok");
    EXPECT_EQ(lines("popups"), (std::vector<std::string>{"ok 1", "shown dailyOffer 20"}));
    ASSERT_EQ(one("tap modals/dailyModal/collectButtonChoice/collectButton"), "ok");
    ASSERT_EQ(one("advance 0.5"), "ok");
    EXPECT_EQ(lines("popups"), std::vector<std::string>{"ok 0"});

    ASSERT_EQ(one("tap spinButton"), "ok");
    EXPECT_FALSE(adShowing()) << "the first spin brings no ad";
    ASSERT_TRUE(playUntil(4.0, [&] { return reelsIdle() && lines("popups") == std::vector<std::string>{"ok 0"}; }));
    ASSERT_EQ(number("numberOfSpins"), 1);

    // The second spin's ad comes before the reels start; the spin waits for it, paid.
    ASSERT_EQ(one("tap spinButton"), "ok");
    ASSERT_TRUE(adShowing());
    EXPECT_EQ(lines("popups"), (std::vector<std::string>{"ok 1", "shown spinAd 100"}));
    ASSERT_EQ(one("advance 3"), "ok");
    EXPECT_EQ(number("numberOfSpins"), 1);
    closeAd();
    // While the reels turn: no ad.
    bool turned = false;
    ASSERT_TRUE(playUntil(4.0, [&] {
        EXPECT_FALSE(adShowing());
        turned = turned || !game.slotMachine().isAbleToSpin;
        return number("numberOfSpins") == 2;
    }, 0.05));
    EXPECT_TRUE(turned);
    ASSERT_TRUE(playUntil(2.0, [&] { return lines("popups") == std::vector<std::string>{"ok 0"}; }));

    // The third (the scripted three of a kind) reaches the spend goal: no popup while it turns.
    ASSERT_EQ(one("prefs set-int currentChallengeProgress 3900"), "ok");
    ASSERT_EQ(one("tap spinButton"), "ok");
    EXPECT_FALSE(adShowing());
    ASSERT_TRUE(playUntil(4.0, [&] {
        EXPECT_FALSE(adShowing());
        EXPECT_EQ(game.engine().find("modals/dailyChallengePopup"), nullptr);
        return number("numberOfSpins") == 3;
    }, 0.05));

    // The win first; the popup it brought waits behind it.
    EXPECT_EQ(one("active winModal"), "ok true");
    EXPECT_EQ(lines("popups"), (std::vector<std::string>{"ok 2", "shown winBanner 90", "queued challengePopup 60"}));
    // The banner waits for the player's tap; then the popup's turn comes.
    ASSERT_EQ(one("advance " + std::to_string(SlotMachine::kWinPresentationSeconds)), "ok");
    EXPECT_EQ(game.engine().find("modals/dailyChallengePopup"), nullptr);
    ASSERT_EQ(one("tap winModal"), "ok");
    ASSERT_TRUE(playUntil(0.3,
                          [&] { return one("active modals/dailyChallengePopup") == "ok true"; }));
    EXPECT_EQ(lines("popups"), (std::vector<std::string>{"ok 1", "shown challengePopup 60"}));

    // Collected in the run's first minute: no ad after it, now or a moment later.
    ASSERT_EQ(one("tap modals/dailyChallengePopup/collectButton"), "ok");
    ASSERT_EQ(one("advance 0.1"), "ok");
    EXPECT_FALSE(adShowing());
    EXPECT_EQ(lines("popups"), std::vector<std::string>{"ok 0"});
    ASSERT_EQ(one("advance 2"), "ok");
    EXPECT_FALSE(adShowing());

    // Autoplay, and the rating prompt its spin brings: paused under it, going on once it is closed.
    ASSERT_EQ(one("prefs set-int numberOfSpins 20"), "ok");
    ASSERT_EQ(one("press spinButton"), "ok");
    ASSERT_EQ(one("advance 0.6"), "ok");
    ASSERT_EQ(one("release spinButton"), "ok");
    ASSERT_TRUE(playUntil(6.0, [&] { return one("active modals/rater/rateWindow") == "ok true"; }));
    const std::int32_t underRating = number("numberOfSpins");
    ASSERT_EQ(one("advance 6"), "ok");
    EXPECT_EQ(number("numberOfSpins"), underRating) << "autoplay waits under the rating prompt";
    ASSERT_EQ(one("tap modals/rater/rateWindow/closeButton"), "ok");
    ASSERT_EQ(one("advance 4"), "ok");
    EXPECT_GT(number("numberOfSpins"), underRating) << "and goes on once the screen is clear";

    // The unlock guidance stops autoplay: the player decides what comes next.
    for (int stars = 1; stars <= 3; ++stars)
        ASSERT_EQ(one("prefs set-string hasCollectedReward" + std::to_string(stars) + "StarShiba true"), "ok");
    ASSERT_EQ(one("prefs set-int ShibacoinCount 6000"), "ok");
    ASSERT_EQ(one("prefs set-int coins 90000"), "ok");
    ASSERT_TRUE(playUntil(8.0, [&] { return one("active modals/coinProgressionModal") == "ok true"; }));
    ASSERT_EQ(one("tap modals/coinProgressionModal/closeButton"), "ok");
    const std::int32_t guided = number("numberOfSpins");
    ASSERT_EQ(one("advance 6"), "ok");
    EXPECT_EQ(number("numberOfSpins"), guided) << "autoplay stopped, not paused";
    EXPECT_EQ(lines("popups"), std::vector<std::string>{"ok 0"});

    // The timed ad comes past the first minute, to a clear screen with the reels idle.
    // The one due at a minute came within a minute of the spin's ad and was dropped; the next
    // comes a period later.
    ASSERT_TRUE(playUntil(AdsManager::interstellarEverySec + 60.0, [&] { return adShowing(); }, 0.5));
    EXPECT_TRUE(reelsIdle());
    EXPECT_EQ(lines("popups"), (std::vector<std::string>{"ok 1", "shown timedAd 0"}));
    closeAd();
    ASSERT_EQ(one("advance 0.1"), "ok");
    EXPECT_EQ(lines("popups"), std::vector<std::string>{"ok 0"});
}

// A panel the player opens is not in the queue, yet the reels beneath it are out of sight:
// autoplay waits under it and goes on when it is closed.
TEST_F(FirstSessionProtocolTest, AutoplayWaitsUnderAPanelThePlayerOpened) {
    ASSERT_EQ(one("advance 6"), "ok");
    ASSERT_EQ(one("tap modals/dailyModal/collectButtonChoice/collectButton"), "ok");
    ASSERT_EQ(one("advance 0.5"), "ok");
    ASSERT_EQ(one("press spinButton"), "ok");
    ASSERT_EQ(one("advance 0.6"), "ok");
    ASSERT_EQ(one("release spinButton"), "ok");
    ASSERT_TRUE(playUntil(4.0, [&] { return number("numberOfSpins") >= 1; }, 0.05));
    ASSERT_EQ(one("tap cryptoMapButton"), "ok");
    ASSERT_TRUE(playUntil(4.0, [&] { return reelsIdle(); }, 0.05));
    const std::int32_t underMap = number("numberOfSpins");
    ASSERT_EQ(one("advance 10"), "ok");
    EXPECT_EQ(number("numberOfSpins"), underMap) << "no spin under the map";
    ASSERT_EQ(one("tap modals/coinProgressionModal/closeButton"), "ok");
    // Autoplay goes on once it is closed: the second spin, after its ad.
    ASSERT_TRUE(playUntil(1.0, [&] { return adShowing(); }));
    closeAd();
    ASSERT_EQ(one("advance 4"), "ok");
    EXPECT_GT(number("numberOfSpins"), underMap);
}

} // namespace
} // namespace glim
