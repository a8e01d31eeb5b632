// The real glimmerhold program, headless, with its house ads: the slots listed, the second
// spin's interstitial held up until its close button appears, and ads that fail to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class HouseAdsProgram : public ::testing::Test {
protected:

    // The answers, one a line.
    std::vector<std::string> play(const std::string& script, const std::vector<std::string>& flags) {
        std::vector<std::string> argv{GLIM_GAME_BINARY, "--headless", "--data-dir", (dir_ / "data").string()};
        argv.insert(argv.end(), flags.begin(), flags.end());
        return glim::testing::runProgram(argv, script).lines();
    }

    glim::testing::TempFolder dir_;
};

TEST_F(HouseAdsProgram, TheSecondSpinsInterstitialHoldsTheGameUntilItIsClosed) {
    const auto out = play(
        "ads\nadvance 2.5\ntap spinButton\nadvance 3\ntap spinButton\nadvance 1\n"
        "active modals/houseInterstitial\nactive modals/houseInterstitial/closeButton\nprefs get numberOfSpins\n"
        "advance 2.5\ntap modals/houseInterstitial/closeButton\nadvance 0.1\nactive modals/houseInterstitial\n"
        "advance 3\nprefs get numberOfSpins\nads\nquit\n",
        {"--ad-load-seconds", "2"});
    ASSERT_EQ(out.size(), 27u);
    EXPECT_EQ(out[0], "ok 5");
    // Before the ads have loaded.
    EXPECT_EQ(out[1], "interstitial loading shown 0 house-interstitial");
    EXPECT_EQ(out[5], "dailyChallengeRewardBasedVideo loading shown 0 house-rewarded");
    EXPECT_EQ(out[11], "ok true");
    EXPECT_EQ(out[12], "ok false");
    // The second spin stands still under the ad: one spin counted so far.
    EXPECT_EQ(out[13], "ok int 1");
    EXPECT_EQ(out[17], "error no object at modals/houseInterstitial");
    EXPECT_EQ(out[19], "ok int 2");
    EXPECT_EQ(out[21], "interstitial loaded shown 1 house-interstitial");
}

TEST_F(HouseAdsProgram, EscapeClosesTheInterstitialOnlyOnceItsCloseButtonIsThere) {
    const auto out = play(
        "advance 2.5\ntap spinButton\nadvance 3\ntap spinButton\nadvance 1\n"
        "text modals/houseInterstitial/countdownText\nkey escape\nadvance 0.1\nactive modals/houseInterstitial\n"
        "advance 2\nactive modals/houseInterstitial/closeButton\nkey escape\nadvance 0.1\n"
        "active modals/houseInterstitial\nquit\n",
        {"--ad-load-seconds", "2"});
    ASSERT_EQ(out.size(), 15u);
    EXPECT_EQ(out[5], "ok You can close this in 2 s");
    EXPECT_EQ(out[8], "ok true") << "Escape waits for the close button, as a tap must";
    EXPECT_EQ(out[10], "ok true");
    EXPECT_EQ(out[13], "error no object at modals/houseInterstitial");
}

TEST_F(HouseAdsProgram, AdsSetToFailAreListedSoAndNeverShow) {
    const auto out = play("advance 1\ntap spinButton\nadvance 3\ntap spinButton\nadvance 1\nads\n"
                          "active modals/houseInterstitial\nquit\n",
                          {"--ad-load-seconds", "0.5", "--ads-fail-to-load"});
    ASSERT_EQ(out.size(), 13u);
    // The second spin's attempt found nothing to show and asked again, which failed too.
    EXPECT_EQ(out[6], "interstitial failed shown 0 house-interstitial");
    EXPECT_EQ(out[7], "interstitialDailyChallenge failed shown 0 house-interstitial");
    EXPECT_EQ(out[11], "error no object at modals/houseInterstitial");
}

} // namespace
