// Whole spins through the headless game agree with the exact figures and repeat by seed.
#include <gtest/gtest.h>

#include "tools/sim/PlaySimulation.h"

namespace glim::sim {
namespace {

TEST(PlaySimulation, WholeSpinsAgreeWithTheExactFiguresAndJumpOverEmptyFrames) {
    const PlayResult result = runPlaySimulation({.spins = 3000, .seed = 1});
    EXPECT_EQ(result.run.totals.spins, 3000);
    EXPECT_TRUE(result.run.coins.containsExact()) << result.run.coins.mean << " vs " << result.run.coins.exact;
    EXPECT_TRUE(result.run.mana.containsExact()) << result.run.mana.mean << " vs " << result.run.mana.exact;
    EXPECT_TRUE(result.run.crypto.containsExact()) << result.run.crypto.mean << " vs " << result.run.crypto.exact;
    EXPECT_TRUE(result.run.hitFrequency.containsExact());
    // A spin is 2.2 s of play: 133 frames at 60 a second, a handful when time jumps.
    EXPECT_LE(result.frames, 10 * result.run.totals.spins);
}

TEST(PlaySimulation, TheSameSeedPlaysTheSameGame) {
    const PlayResult a = runPlaySimulation({.spins = 200, .seed = 5});
    const PlayResult b = runPlaySimulation({.spins = 200, .seed = 5});
    const PlayResult c = runPlaySimulation({.spins = 200, .seed = 6});
    EXPECT_EQ(a.run.totals.coins, b.run.totals.coins);
    EXPECT_EQ(a.run.totals.crypto, b.run.totals.crypto);
    EXPECT_NE(a.run.totals.coins * 1000 + a.run.totals.crypto, c.run.totals.coins * 1000 + c.run.totals.crypto);
}

} // namespace
} // namespace glim::sim
