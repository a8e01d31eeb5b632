// The tuning tables: typed-in values and every derived entry, with expected figures worked
// out by hand from the economy's formulas.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/Constants.h"
#include "rules/ConstantsNumbers.h"
#include "rules/ProbabilityConstants.h"

namespace glim {
namespace {

using C = eCryptoCurrency;
using P = eSexPosition;

TEST(ConstantsNumbers, BaseValues) {
    EXPECT_EQ(ConstantsNumbers::baseManaReward, 10);
    EXPECT_EQ(ConstantsNumbers::mMultiplier, 3.0);
    EXPECT_EQ(ConstantsNumbers::winningCryptoPerMana, 6.8f);
    EXPECT_EQ(ConstantsNumbers::winningCoinsPerMana, 800.0f);
    EXPECT_EQ(ConstantsNumbers::winningsDoubleCrypto, 50);
    EXPECT_EQ(ConstantsNumbers::valueMultiplieShiba, 10.0);
    EXPECT_EQ(ConstantsNumbers::valueMultiplierDogecoin, 8.0);
    EXPECT_EQ(ConstantsNumbers::valueMultiplierMoreno, 6.0);
    EXPECT_EQ(ConstantsNumbers::valueMultiplierCardano, 4.0);
    EXPECT_EQ(ConstantsNumbers::valueMultiplierTether, 2.0);
    EXPECT_EQ(ConstantsNumbers::valueMultiplierLitecoin, 1.0);
    EXPECT_EQ(ConstantsNumbers::valueMultiplierEtherium, 0.5);
}

TEST(ConstantsNumbers, BitcoinMultiplierIsTheNegatedWidenedFloat) {
    const double expected = -0.10000000149011612;
    EXPECT_EQ(ConstantsNumbers::valueMultiplierBitcoin, expected);
    EXPECT_NE(ConstantsNumbers::valueMultiplierBitcoin, -0.1);
}

TEST(ConstantsNumbers, RewardsMultiplierByLevel) {
    struct Case { std::int32_t level, expected; };
    for (const Case c : {Case{0, 10}, Case{1, 13}, Case{6, 28}, Case{7, 31}, Case{-4, -2}, Case{100, 310}})
        EXPECT_EQ(ConstantsNumbers::getRewardsMultiplier(c.level), c.expected) << "level " << c.level;
    // Unbounded levels wrap as 32-bit arithmetic rather than overflow.
    EXPECT_EQ(ConstantsNumbers::getRewardsMultiplier(0x7fffffff), static_cast<std::int32_t>(10u + 0x7fffffffu * 3u));
}

TEST(Constants, Scalars) {
    EXPECT_EQ(Constants::baseWin, 100);
    EXPECT_EQ(Constants::maxNumberOfSpins, 100);
    EXPECT_EQ(Constants::costPerRoll, 100);
}

struct CryptoRow {
    C type;
    std::int32_t coinsToUnlock, previousCoinsToUnlock;
    double valueMultiplier;
    std::int32_t one, two, three;
};

TEST(Constants, CryptoProgressionRecords) {
    const std::vector<CryptoRow> rows{
        {C::Shiba, 40000, 3000, 10.0, 6000, 12000, 30000},
        {C::Dogecoin, 80000, 6000, 8.0, 9360, 24960, 49920},
        {C::Moreno, 208000, 9360, 6.0, 11520, 23040, 46080},
        {C::Cardano, 320000, 11520, 4.0, 3420, 6840, 13680},
        {C::Tether, 456000, 13680, 2.0, 6600, 13200, 26400},
        {C::Litecoin, 880000, 13200, 1.0, 8250, 16500, 33000},
        {C::Etherium, 1100000, 8250, 0.5, 10080, 20160, 40320},
        {C::Bitcoin, 1344000, 0, -0.10000000149011612, 13020, 26040, 52080},
    };
    const CryptoData* named[] = {&Constants::cryptoData1, &Constants::cryptoData2, &Constants::cryptoData3,
                                 &Constants::cryptoData4, &Constants::cryptoData5, &Constants::cryptoData6,
                                 &Constants::cryptoData7, &Constants::cryptoData8};
    ASSERT_EQ(Constants::cryptoProgression.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(toString(rows[i].type));
        const CryptoData* d = Constants::cryptoProgression[i];
        // The list shares the named records; it holds no copies.
        EXPECT_EQ(d, named[i]);
        EXPECT_EQ(d->type, rows[i].type);
        EXPECT_EQ(d->coinsToUnlock, rows[i].coinsToUnlock);
        EXPECT_EQ(d->previousCoinsToUnlock, rows[i].previousCoinsToUnlock);
        EXPECT_EQ(d->valueMultiplier, rows[i].valueMultiplier);
        EXPECT_EQ(d->oneStarReward.threshold, rows[i].one);
        EXPECT_EQ(d->twoStarReward.threshold, rows[i].two);
        EXPECT_EQ(d->threeStarReward.threshold, rows[i].three);
        EXPECT_EQ(d->oneStarReward.reward, 50);
        EXPECT_EQ(d->twoStarReward.reward, 100);
        EXPECT_EQ(d->threeStarReward.reward, 200);
    }
}

TEST(Constants, DerivedPricesFollowTheFormulas) {
    // Recomputed here with the truncations spelled out: K is 6 (not 6.8), C is 800.
    const auto R = [](int n) { return 10 + 3 * n; };
    const int K = 6;
    const int Cm = 800;
    const int unlockFactor[] = {5, 10, 20, 25, 30, 50, 55, 60};
    const int previousFactor[] = {5, 10, 15, 20, 30, 50, 55, 60};
    const int unlockLevel[] = {0, 0, 1, 2, 3, 4, 5, 6};
    const double previousValue[] = {10.0, 10.0, 8.0, 6.0, 4.0, 2.0, 1.0, 0.5};
    for (std::size_t i = 0; i < 8; ++i) {
        const CryptoData* d = Constants::cryptoProgression[i];
        EXPECT_EQ(d->coinsToUnlock, R(unlockLevel[i]) * Cm * unlockFactor[i]) << i;
        EXPECT_EQ(d->previousCoinsToUnlock,
                  R(unlockLevel[i]) * static_cast<int>(previousValue[i]) * K * previousFactor[i]) << i;
    }
    // Double-precision thresholds of the first three currencies.
    EXPECT_EQ(Constants::cryptoData2.twoStarReward.threshold, static_cast<int>(8.0 * R(1) * 40.0 * K));
    EXPECT_EQ(Constants::cryptoData3.threeStarReward.threshold, static_cast<int>(6.0 * R(2) * 80.0 * K));
    // Integer thresholds of the rest.
    EXPECT_EQ(Constants::cryptoData8.threeStarReward.threshold, R(7) * K * 280);
}

TEST(Constants, FindCryptoByType) {
    EXPECT_EQ(Constants::findCrypto(C::Shiba), &Constants::cryptoData1);
    EXPECT_EQ(Constants::findCrypto(C::Bitcoin), &Constants::cryptoData8);
    EXPECT_EQ(Constants::findCrypto(C::Etherium), &Constants::cryptoData7);
    EXPECT_EQ(Constants::findCrypto(static_cast<C>(42)), nullptr);
}

struct SymbolRow {
    const PositionData* record;
    P position;
    float from, to;
    std::int32_t one, two, three;
    eWinningType type;
};

TEST(Constants, ReelSymbols) {
    const std::vector<SymbolRow> rows{
        {&Constants::position1Data, P::Position1, 0, 35, 100, 600, 3000, eWinningType::Coins},
        {&Constants::position2Data, P::Position2, 35, 55, 0, 2, 6, eWinningType::Spins},
        {&Constants::position3Data, P::Position3, 55, 73, 200, 2000, 10000, eWinningType::Coins},
        {&Constants::position4Data, P::Position4, 73, 80, 500, 6000, 100000, eWinningType::Coins},
        {&Constants::position5Data, P::Position5, 80, 100, 0, 50, 300, eWinningType::Crypto},
        {&Constants::position6Data, P::Position6, 89, 97, 0, 300, 15000, eWinningType::Coins},
        {&Constants::position7Data, P::Position7, 97, 100, 0, 1200, 200000, eWinningType::Coins},
    };
    for (const SymbolRow& r : rows) {
        SCOPED_TRACE(toString(r.position));
        EXPECT_EQ(r.record->position, r.position);
        EXPECT_EQ(r.record->winningRange, (Vec2{r.from, r.to}));
        EXPECT_EQ(r.record->rewardForWinningOne, r.one);
        EXPECT_EQ(r.record->rewardForWinningTwo, r.two);
        EXPECT_EQ(r.record->rewardForWinningThree, r.three);
        EXPECT_EQ(r.record->winningType, r.type);
    }
    EXPECT_EQ(Constants::position5Data.rewardForWinningTwo, ConstantsNumbers::winningsDoubleCrypto);
    EXPECT_EQ(Constants::position5Data.rewardForWinningThree, 6 * ConstantsNumbers::winningsDoubleCrypto);
}

TEST(Constants, DecorativeShares) {
    const std::vector<SymbolRow> rows{
        {&Constants::position1DataScroll, P::Position1, 0, 20, 0, 0, 0, eWinningType::Coins},
        {&Constants::position2DataScroll, P::Position2, 20, 35, 0, 0, 0, eWinningType::Coins},
        {&Constants::position3DataScroll, P::Position3, 35, 50, 0, 0, 0, eWinningType::Coins},
        {&Constants::position4DataScroll, P::Position4, 50, 75, 0, 0, 0, eWinningType::Coins},
        {&Constants::position5DataScroll, P::Position5, 75, 85, 0, 0, 0, eWinningType::Coins},
        {&Constants::position6DataScroll, P::Position6, 85, 94, 0, 0, 0, eWinningType::Coins},
        {&Constants::position7DataScroll, P::Position7, 94, 100, 0, 0, 0, eWinningType::Coins},
    };
    for (const SymbolRow& r : rows) {
        SCOPED_TRACE(toString(r.position));
        EXPECT_EQ(r.record->position, r.position);
        EXPECT_EQ(r.record->winningRange, (Vec2{r.from, r.to}));
        // Only range and symbol are filled; the rest stays zeroed.
        EXPECT_EQ(r.record->rewardForWinningOne + r.record->rewardForWinningTwo + r.record->rewardForWinningThree, 0);
    }
}

TEST(Constants, FindPositionInSharedAndPlainLists) {
    const auto& shared = Constants::drawableSymbols;
    EXPECT_EQ(findPosition(shared, P::Position4), &Constants::position4Data);
    EXPECT_EQ(findPosition(shared, P::Position7), nullptr);
    const PositionData plain[] = {Constants::position6Data, Constants::position7Data, Constants::position7Data};
    EXPECT_EQ(findPosition(plain, P::Position7), &plain[1]);
}

TEST(Constants, ScriptedOutcomes) {
    struct Row { std::int32_t spin, count; P symbol; };
    const std::vector<Row> rows{
        {0, 3, P::Position5},  {1, 2, P::Position3},  {2, 3, P::Position3},  {4, 2, P::Position5},
        {6, 3, P::Position3},  {8, 3, P::Position5},  {10, 2, P::Position4}, {13, 3, P::Position5},
        {15, 3, P::Position1}, {17, 2, P::Position3}, {20, 3, P::Position2}, {30, 3, P::Position5},
        {40, 3, P::Position3}, {50, 3, P::Position5}, {60, 3, P::Position1}, {70, 2, P::Position4},
        {80, 3, P::Position2}, {90, 3, P::Position3}, {120, 3, P::Position4}, {140, 3, P::Position2},
    };
    const auto& map = Constants::predetrminedWinnings;
    ASSERT_EQ(map.size(), rows.size());
    std::size_t i = 0;
    for (const auto& [spin, outcome] : map) {
        // Iteration is in ascending key order.
        EXPECT_EQ(spin, rows[i].spin);
        EXPECT_EQ(outcome.numberOfSymbols, rows[i].count) << spin;
        EXPECT_EQ(outcome.symbol, rows[i].symbol) << spin;
        EXPECT_TRUE(map.contains(spin));
        EXPECT_EQ(map.at(spin).symbol, rows[i].symbol);
        ++i;
    }
    for (std::int32_t gap : {3, 5, 7, 9, 11, 12, 141, -1, 1000}) {
        EXPECT_FALSE(map.contains(gap)) << gap;
        EXPECT_EQ(map.find(gap), map.end()) << gap;
    }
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
