/*
 * Works out the wheel's prize odds from its branch table, then tests them against random draws.
 * exactWheelOdds() goes from branches to slices, from slices to rewards, and from rewards to coins
 * per level. sampleWheel() takes its reference figures from there, and estimate() pairs each
 * sampled mean with its exact value.
 */
#include "tools/sim/WheelOdds.h"

#include <chrono>
#include <cmath>

#include "platform/Random.h"
#include "rules/SpriteManager.h"

namespace glim::sim {

namespace {

constexpr double kRollTop = 100.0;

// An estimate of a mean from a sum and a sum of squares over n samples, beside the exact mean
// and spread.
WheelShareEstimate estimate(double sum, double squares, std::int64_t n, double exact, double exactStdDev) {
    const double count = static_cast<double>(n);
    const double mean = sum / count;
    // Dividing by count - 1 gives the sample variance and is why at least two spins are needed.
    // Four samples with sum 2 and squares 2 give (2 - 4 * 0.25) / 3 = 1/3. The floor of 0 absorbs
    // rounding before the square root.
    const double variance = std::max(0.0, (squares - count * mean * mean) / (count - 1.0));
    return {mean, 1.96 * std::sqrt(variance / count), exact, exactStdDev / std::sqrt(count)};
}

} // namespace

WheelOdds exactWheelOdds() {
    WheelOdds odds;
    int firstRoll = 0;
    // Branches must be listed by rising lastRoll, since each starts where the previous one ended.
    // A first branch with lastRoll 24 covers 0 to 25, a share of 0.25, and the next starts at 25.
    for (const WheelBranch& branch : kWheelBranches) {
        // The whole part of the roll is at most lastRoll while the roll is below lastRoll + 1.
        const double end = std::min(static_cast<double>(branch.lastRoll) + 1.0, kRollTop);
        const double share = (end - static_cast<double>(firstRoll)) / kRollTop;
        firstRoll = branch.lastRoll + 1;
        // Three slices get 0.5, 0.5 and 0; a lone slice gets the whole share, which also avoids
        // dividing by zero.
        const std::size_t n = branch.slices.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The last pick needs the second draw to be exactly its top.
            const double pick = n == 1 ? 1.0 : (i + 1 < n ? 1.0 / static_cast<double>(n - 1) : 0.0);
            odds.slice[static_cast<std::size_t>(branch.slices[i])] += share * pick;
        }
    }
    // Slices with the same prize add up here, so this has to follow the loop that fills them.
    for (std::size_t s = 0; s < odds.slice.size(); ++s)
        odds.reward[static_cast<std::size_t>(kWheelSlicePrizes[s])] += odds.slice[s];

    const SpriteManager rules;
    for (std::int32_t level = 0; level < kWheelLevels; ++level) {
        auto& coins = odds.prizeCoins[static_cast<std::size_t>(level)];
        double expected = 0.0;
        for (std::int32_t r = 0; r < kRewardTypeCount; ++r) {
            coins[static_cast<std::size_t>(r)] = wheelPrizeCoins(rules, static_cast<eRewardType>(r), level);
            expected += odds.reward[static_cast<std::size_t>(r)] * coins[static_cast<std::size_t>(r)];
        }
        odds.expectedCoins[static_cast<std::size_t>(level)] = expected;
    }
    return odds;
}

// Uses each interval's sampled spread, whereas passes() judges by the exact standard error.
bool WheelSampleResult::allInside() const {
    for (const WheelShareEstimate& e : reward)
        if (!e.inside()) return false;
    return coins.inside();
}

bool WheelSampleResult::passes() const {
    for (const WheelShareEstimate& e : reward)
        if (!e.agrees()) return false;
    return coins.agrees();
}

WheelSampleResult sampleWheel(const WheelSampleOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const WheelOdds odds = exactWheelOdds();
    // The level indexes the table directly, so it must lie in 0 to kWheelLevels - 1. Sampled and
    // exact coins share these amounts, leaving the drawn rewards as the only source of difference.
    const auto& coinsOf = odds.prizeCoins[static_cast<std::size_t>(options.level)];
    SeededRandom random(options.seed);
    std::array<std::int64_t, kRewardTypeCount> counts{};
    double coins = 0.0;
    double coinsSquared = 0.0;
    for (std::int64_t i = 0; i < options.spins; ++i) {
        const WheelDraw draw = drawWheel(random);
        ++counts[static_cast<std::size_t>(draw.reward)];
        const double c = coinsOf[static_cast<std::size_t>(draw.reward)];
        coins += c;
        coinsSquared += c * c;
    }
    WheelSampleResult result;
    result.spins = options.spins;
    for (std::size_t r = 0; r < counts.size(); ++r) {
        // A share is the mean of a 0/1 sample: its square sums to its count.
        const double n = static_cast<double>(counts[r]);
        // The exact spread of a 0/1 sample is sqrt(p(1 - p)): 0.4 for p = 0.2.
        const double p = odds.reward[r];
        result.reward[r] = estimate(n, n, options.spins, p, std::sqrt(std::max(0.0, p * (1.0 - p))));
    }
    const double expected = odds.expectedCoins[static_cast<std::size_t>(options.level)];
    // The mean square over the exact reward odds, needed for the exact spread of coins per spin.
    double expectedSquare = 0.0;
    for (std::size_t r = 0; r < counts.size(); ++r) {
        const double c = coinsOf[r];
        expectedSquare += odds.reward[r] * c * c;
    }
    result.coins = estimate(coins, coinsSquared, options.spins, expected,
                            std::sqrt(std::max(0.0, expectedSquare - expected * expected)));
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace glim::sim
