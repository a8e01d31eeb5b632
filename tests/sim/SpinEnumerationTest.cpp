// The exact figures against sums worked out by hand from the symbol table.
#include <gtest/gtest.h>

#include <cmath>

#include "rules/ConstantsNumbers.h"
#include "tools/sim/SpinEnumeration.h"

namespace glim::sim {
namespace {

constexpr double kTight = 1e-12;
constexpr double kShiba = ConstantsNumbers::valueMultiplieShiba;
constexpr double kBitcoin = ConstantsNumbers::valueMultiplierBitcoin;

TEST(SpinEnumeration, SharesAndLinesAreDistributions) {
    const SpinEnumeration e;
    const double expected[5] = {0.35, 0.20, 0.18, 0.07, 0.20};
    for (std::size_t s = 0; s < 5; ++s) EXPECT_NEAR(e.symbolShares()[s], expected[s], kTight) << "symbol " << s;

    double total = 0.0;
    for (const PayLineOdds& line : e.lines()) total += line.probability;
    EXPECT_NEAR(total, 1.0, kTight);

    const PatternOdds& p = e.patterns();
    double patterns = p.allDifferent;
    for (std::size_t s = 0; s < 5; ++s) patterns += p.threeOfAKind[s] + p.pair[s];
    EXPECT_NEAR(patterns, 1.0, kTight);
}

TEST(SpinEnumeration, PatternOddsMatchHandComputation) {
    const SpinEnumeration e;
    const PatternOdds& p = e.patterns();
    EXPECT_NEAR(p.threeOfAKind[0], 0.35 * 0.35 * 0.35, kTight);
    EXPECT_NEAR(p.threeOfAKind[3], 0.07 * 0.07 * 0.07, kTight);
    // Exactly two: three places for the odd one out.
    EXPECT_NEAR(p.pair[1], 3 * 0.2 * 0.2 * 0.8, kTight);
    EXPECT_NEAR(p.pair[0], 3 * 0.35 * 0.35 * 0.65, kTight);
    // All different: 3! orders of every set of three distinct symbols.
    const double s[5] = {0.35, 0.20, 0.18, 0.07, 0.20};
    double different = 0.0;
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            for (int c = b + 1; c < 5; ++c) different += 6 * s[a] * s[b] * s[c];
    EXPECT_NEAR(p.allDifferent, different, kTight);
}

TEST(SpinEnumeration, ManaAndCryptoMatchHandComputation) {
    const SpinEnumeration e;
    const ExactFigures f = e.figures(100, kShiba);
    // Mana comes only from 1 1 1 (6) and a pair of 1s (2).
    const double p111 = 0.2 * 0.2 * 0.2;
    const double pair1 = 3 * 0.2 * 0.2 * 0.8;
    EXPECT_NEAR(f.mana, p111 * 6 + pair1 * 2, kTight);  // 0.24
    const double manaSquares = p111 * 36 + pair1 * 4;
    EXPECT_NEAR(f.manaStdDev, std::sqrt(manaSquares - f.mana * f.mana), 1e-9);
    EXPECT_DOUBLE_EQ(f.manaCost, 1.0);
    EXPECT_NEAR(f.manaReturn, 0.24, kTight);
    // Crypto: 4 4 4 pays 300 x 10, a pair of 4s 50 x 10.
    EXPECT_NEAR(f.crypto, p111 * 3000 + pair1 * 500, 1e-9);  // 72

    const ExactFigures atBet500 = e.figures(500, kShiba);
    EXPECT_NEAR(atBet500.mana, 5 * f.mana, kTight);
    EXPECT_NEAR(atBet500.crypto, 5 * f.crypto, 1e-9);
    EXPECT_DOUBLE_EQ(atBet500.manaCost, 5.0);
}

TEST(SpinEnumeration, CoinsBesideACryptoPairAreNotScaled) {
    const SpinEnumeration e;
    const double coins100 = e.figures(100, kShiba).coins;
    const double coins200 = e.figures(200, kShiba).coins;
    // 4 4 x and x 4 4 pay one(x) beside the pair, 4 x 4 pays it twice; coin symbols x are 0, 2, 3.
    const double oneOfCoinSymbol = 0.35 * 100 + 0.18 * 200 + 0.07 * 500;
    const double besideCrypto = 0.2 * 0.2 * oneOfCoinSymbol * (1 + 1 + 2);  // 16.96
    EXPECT_NEAR(coins200, 2 * coins100 - besideCrypto, 1e-9);
}

TEST(SpinEnumeration, BitcoinCreditsNoCryptoAndLosesThoseHits) {
    const SpinEnumeration e;
    const ExactFigures shiba = e.figures(100, kShiba);
    const ExactFigures bitcoin = e.figures(100, kBitcoin);
    EXPECT_EQ(bitcoin.crypto, 0.0);
    EXPECT_EQ(bitcoin.cryptoStdDev, 0.0);
    EXPECT_NEAR(bitcoin.coins, shiba.coins, 1e-9);
    EXPECT_NEAR(bitcoin.mana, shiba.mana, kTight);
    // No longer hits: 4 4 4, and a pair of 4s beside the mana symbol, which pays no coins.
    EXPECT_NEAR(shiba.hitFrequency - bitcoin.hitFrequency, 0.2 * 0.2 * 0.2 + 3 * 0.2 * 0.2 * 0.2, kTight);
}

} // namespace
} // namespace glim::sim
