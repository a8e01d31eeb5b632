// The tuning tables as the code that reads them needs them: lookups by currency and symbol,
// the reward scale of a level, the order of the scripted outcomes and of the star rewards, and
// the single-precision figure of the debug log. What each record pays, costs and lights is shown
// where the game uses it: PayLineTest and ReelDraw (what each symbol pays, the reels' shares),
// SpinEnumerationTest (the shares as odds), SlotMachineProgressionTest (prices, Bitcoin's),
// StarRewardsTest (thresholds and rewards), SlotMachineSpinTest (the scripted first spins).
#include <gtest/gtest.h>

#include <vector>

#include "rules/Constants.h"
#include "rules/ConstantsNumbers.h"
#include "rules/ProbabilityConstants.h"

namespace glim {
namespace {

using C = eCryptoCurrency;
using P = eSexPosition;

TEST(ConstantsNumbers, RewardsMultiplierByLevel) {
    struct Case { std::int32_t level, expected; };
    for (const Case c : {Case{0, 10}, Case{1, 13}, Case{6, 28}, Case{7, 31}, Case{-4, -2}, Case{100, 310}})
        EXPECT_EQ(ConstantsNumbers::getRewardsMultiplier(c.level), c.expected) << "level " << c.level;
    // Unbounded levels wrap as 32-bit arithmetic rather than overflow.
    EXPECT_EQ(ConstantsNumbers::getRewardsMultiplier(0x7fffffff), static_cast<std::int32_t>(10u + 0x7fffffffu * 3u));
}

TEST(Constants, FindCryptoByType) {
    EXPECT_EQ(Constants::findCrypto(C::Shiba), &Constants::cryptoData1);
    EXPECT_EQ(Constants::findCrypto(C::Bitcoin), &Constants::cryptoData8);
    EXPECT_EQ(Constants::findCrypto(C::Etherium), &Constants::cryptoData7);
    EXPECT_EQ(Constants::findCrypto(static_cast<C>(42)), nullptr);
    // Every currency is on the map once, so each finds its own record.
    for (const CryptoData* record : Constants::cryptoProgression) {
        EXPECT_EQ(Constants::findCrypto(record->type), record) << toString(record->type);
    }
}

TEST(Constants, EveryCurrencysStarsAskMoreAndPayMoreTheHigherTheyAre) {
    for (const CryptoData* record : Constants::cryptoProgression) {
        SCOPED_TRACE(toString(record->type));
        EXPECT_GT(record->oneStarReward.threshold, 0);
        EXPECT_LT(record->oneStarReward.threshold, record->twoStarReward.threshold);
        EXPECT_LT(record->twoStarReward.threshold, record->threeStarReward.threshold);
        EXPECT_GT(record->oneStarReward.reward, 0);
        EXPECT_LT(record->oneStarReward.reward, record->twoStarReward.reward);
        EXPECT_LT(record->twoStarReward.reward, record->threeStarReward.reward);
    }
}

TEST(Constants, FindPositionInSharedAndPlainLists) {
    const auto& shared = Constants::drawableSymbols;
    EXPECT_EQ(findPosition(shared, P::Position4), &Constants::position4Data);
    EXPECT_EQ(findPosition(shared, P::Position7), nullptr);
    const PositionData plain[] = {Constants::position6Data, Constants::position7Data, Constants::position7Data};
    EXPECT_EQ(findPosition(plain, P::Position7), &plain[1]);
}

TEST(Constants, ScriptedOutcomesAreFoundByTheirSpinAndTheGapsAreNot) {
    const auto& map = Constants::predetrminedWinnings;
    // Lookups search the table in halves: it must be in ascending order with no spin twice.
    for (auto it = map.begin(); it + 1 != map.end(); ++it) {
        EXPECT_LT(it->first, (it + 1)->first) << it->first;
    }
    for (auto it = map.begin(); it != map.end(); ++it) {
        EXPECT_EQ(map.find(it->first), it) << it->first;
        // The spin after a scripted one is drawn at random unless it is scripted itself.
        const bool nextScripted = it + 1 != map.end() && (it + 1)->first == it->first + 1;
        EXPECT_EQ(map.contains(it->first + 1), nextScripted) << it->first + 1;
    }
    EXPECT_FALSE(map.contains(map.begin()->first - 1));
    EXPECT_EQ(map.find((map.end() - 1)->first + 1), map.end());
}

TEST(ProbabilityConstants, AverageCryptoWinInSinglePrecision) {
    // b = 0.2: 0.008 * 300 + 3 * 0.04 * 0.8 * 50, evaluated in float.
    const float b = 20.0f / 100.0f;
    const float expected = b * b * b * 300.0f + 3.0f * b * b * (80.0f / 100.0f) * 50.0f;
    EXPECT_EQ(ProbabilityConstants::averageCryptoWinPerMana, expected);
    EXPECT_FLOAT_EQ(ProbabilityConstants::averageCryptoWinPerMana, 7.2f);
    EXPECT_EQ(ProbabilityConstants::averageCryptoWinPerMana, 7.2000003f);
}

} // namespace
} // namespace glim
