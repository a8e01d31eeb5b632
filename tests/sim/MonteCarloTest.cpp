// Seeded runs repeat bit for bit whatever the thread count, and land on the exact figures.
#include <gtest/gtest.h>

#include "rules/ConstantsNumbers.h"
#include "tools/sim/MonteCarlo.h"

namespace glim::sim {
namespace {

void expectSameTotals(const RunTotals& a, const RunTotals& b) {
    EXPECT_EQ(a.spins, b.spins);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.mana, b.mana);
    EXPECT_EQ(a.crypto, b.crypto);
    EXPECT_EQ(a.hits, b.hits);
    EXPECT_EQ(a.coinsSquared, b.coinsSquared);
    EXPECT_EQ(a.manaSquared, b.manaSquared);
    EXPECT_EQ(a.cryptoSquared, b.cryptoSquared);
}

TEST(MonteCarlo, SeededRunRepeatsWithAnyThreadCount) {
    MonteCarloOptions options;
    // Several chunks and a short last one, so threads really share the work.
    options.spins = 5 * kChunkSpins + 12345;
    options.seed = 42;
    options.threads = 1;
    const MonteCarloResult one = runMonteCarlo(options);
    EXPECT_EQ(one.totals.spins, options.spins);

    const MonteCarloResult again = runMonteCarlo(options);
    expectSameTotals(one.totals, again.totals);

    options.threads = 4;
    const MonteCarloResult four = runMonteCarlo(options);
    expectSameTotals(one.totals, four.totals);
    EXPECT_EQ(one.coins.mean, four.coins.mean);
    EXPECT_EQ(one.coins.halfWidth, four.coins.halfWidth);

    options.seed = 43;
    EXPECT_NE(runMonteCarlo(options).totals.coins, one.totals.coins);
}

TEST(MonteCarlo, ChunkSeedsDifferByChunkAndSeed) {
    EXPECT_NE(chunkSeed(1, 0), chunkSeed(1, 1));
    EXPECT_NE(chunkSeed(1, 0), chunkSeed(2, 0));
    EXPECT_NE(chunkSeed(1, 1), chunkSeed(2, 0));
}

struct RunCase {
    std::int32_t bet;
    double valueMultiplier;
    std::uint64_t seed;
};

// Fixed seeds: a 95 % interval misses one run in twenty by chance, a fault in the draws or the
// pay misses them all by many widths.
TEST(MonteCarlo, ModerateRunsLandInsideTheirIntervals) {
    const RunCase cases[] = {
        {100, ConstantsNumbers::valueMultiplieShiba, 1},
        {300, ConstantsNumbers::valueMultiplierEtherium, 2},
        {500, ConstantsNumbers::valueMultiplierBitcoin, 3},
    };
    for (const RunCase& c : cases) {
        MonteCarloOptions options;
        options.spins = 3'000'000;
        options.threads = 4;
        options.seed = c.seed;
        options.bet = c.bet;
        options.valueMultiplier = c.valueMultiplier;
        const MonteCarloResult r = runMonteCarlo(options);
        SCOPED_TRACE(testing::Message() << "bet " << c.bet << " multiplier " << c.valueMultiplier);
        EXPECT_TRUE(r.coins.containsExact()) << r.coins.mean << " vs " << r.coins.exact;
        EXPECT_TRUE(r.mana.containsExact()) << r.mana.mean << " vs " << r.mana.exact;
        EXPECT_TRUE(r.crypto.containsExact()) << r.crypto.mean << " vs " << r.crypto.exact;
        EXPECT_TRUE(r.hitFrequency.containsExact()) << r.hitFrequency.mean << " vs " << r.hitFrequency.exact;
        EXPECT_TRUE(r.allInside());
        // Intervals that wide would let anything through.
        EXPECT_LT(r.hitFrequency.halfWidth, 1e-3);
        EXPECT_LT(r.mana.halfWidth, 0.01 * c.bet / 100);
    }
}

// Seed 2's coins miss their 95 % interval by chance (2.5 standard errors); the same spins set
// against a wrong table, or a coin expectation 10 % off either way, still fail.
TEST(MonteCarlo, ChanceMissesPassAndWrongExpectationsFail) {
    MonteCarloOptions options;
    options.spins = 100'000;
    options.seed = 2;
    const MonteCarloResult right = runMonteCarlo(options);
    EXPECT_FALSE(right.coins.containsExact());
    EXPECT_FALSE(right.allInside());
    EXPECT_TRUE(right.passes()) << right.coins.z();

    MonteCarloResult dogecoinTable = right;
    summarizeRun(dogecoinTable, options.bet, ConstantsNumbers::valueMultiplierDogecoin);
    EXPECT_FALSE(dogecoinTable.crypto.agrees()) << dogecoinTable.crypto.z();
    EXPECT_FALSE(dogecoinTable.passes());

    MonteCarloResult doubleBetTable = right;
    summarizeRun(doubleBetTable, 2 * options.bet, options.valueMultiplier);
    EXPECT_FALSE(doubleBetTable.passes());

    for (const double factor : {0.9, 1.1}) {
        MonteCarloResult planted = right;
        planted.coins.exact *= factor;
        EXPECT_FALSE(planted.passes()) << factor << ": " << planted.coins.z();
    }
}

TEST(MonteCarlo, BitcoinCryptoIsNeverCredited) {
    MonteCarloOptions options;
    options.spins = 200'000;
    options.valueMultiplier = ConstantsNumbers::valueMultiplierBitcoin;
    const MonteCarloResult r = runMonteCarlo(options);
    EXPECT_EQ(r.totals.crypto, 0);
    EXPECT_EQ(r.crypto.halfWidth, 0.0);
    EXPECT_TRUE(r.crypto.containsExact());
}

} // namespace
} // namespace glim::sim
