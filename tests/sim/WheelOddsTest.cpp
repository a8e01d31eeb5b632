// The wheel's exact prize distribution from the draw table, and the banner's star groups from
// the pay lines, against figures worked out by hand.
#include <gtest/gtest.h>

#include <numeric>

#include "tools/sim/BannerOdds.h"
#include "tools/sim/WheelOdds.h"

namespace glim::sim {
namespace {

TEST(WheelOdds, SlicesAndPrizesFromTheDrawTable) {
    const WheelOdds odds = exactWheelOdds();
    // 51 % low (two of five picks on the first slice), 30 % middle, 12 % and 7 % single slices.
    const std::array<double, kWheelSlices> slices{0.255, 0.12, 0.1275, 0.15, 0.1275, 0.07, 0.0, 0.15};
    for (std::size_t s = 0; s < slices.size(); ++s) EXPECT_NEAR(odds.slice[s], slices[s], 1e-12) << "slice " << s + 1;
    EXPECT_NEAR(std::accumulate(odds.reward.begin(), odds.reward.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(odds.reward[static_cast<std::size_t>(eRewardType::Reward1)], 0.51, 1e-12);
    EXPECT_EQ(odds.reward[static_cast<std::size_t>(eRewardType::Reward2)], 0.0);
}

TEST(WheelOdds, ExpectedCoinsByLevel) {
    const WheelOdds odds = exactWheelOdds();
    // 0.51 x 6000 + 0.12 x 24000 + 0.07 x 48000 + 0.30 x 12000.
    EXPECT_NEAR(odds.expectedCoins[0], 12900.0, 1e-9);
    EXPECT_EQ(odds.prizeCoins[7][static_cast<std::size_t>(eRewardType::Reward4)], 148800);
    EXPECT_NEAR(odds.expectedCoins[7], 12900.0 * 3.1, 1e-6);
}

TEST(WheelOdds, SamplingTheGamesDrawLandsOnTheExactFigures) {
    const WheelSampleResult result = sampleWheel({.spins = 400000, .seed = 11, .level = 3});
    EXPECT_TRUE(result.allInside());
    EXPECT_NEAR(result.coins.exact, exactWheelOdds().expectedCoins[3], 1e-9);
    EXPECT_TRUE(result.passes());

    // A prize share two points off the draw table's is far past chance.
    WheelSampleResult planted = result;
    planted.reward[static_cast<std::size_t>(eRewardType::Reward1)].exact += 0.02;
    EXPECT_FALSE(planted.passes());
}

TEST(BannerOdds, TheBannerIsForUncommonWins) {
    const SpinEnumeration enumeration;
    const BannerOdds odds = bannerOdds(enumeration, 100);
    EXPECT_NEAR(std::accumulate(odds.stars.begin(), odds.stars.end(), 0.0), 1.0, 1e-12);
    // Fewer than one spin in ten, more than one in fifty: uncommon, not unseen.
    EXPECT_LT(odds.anyBanner(), 0.1);
    EXPECT_GT(odds.anyBanner(), 0.02);
    // Four stars is three diamonds alone: the diamond's pay-line share cubed.
    const double diamond = enumeration.symbolShares()[3];
    EXPECT_NEAR(odds.stars[3], diamond * diamond * diamond, 1e-12);
    // The stars do not depend on the bet.
    const BannerOdds high = bannerOdds(enumeration, 500);
    for (std::size_t i = 0; i < odds.stars.size(); ++i) EXPECT_NEAR(high.stars[i], odds.stars[i], 1e-12);
}

} // namespace
} // namespace glim::sim
