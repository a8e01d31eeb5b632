#pragma once
// glimmer-sim economy: many model players of each policy, spread over worker processes (the
// game keeps one clock, one rule set and one ad manager per process), summed up per policy.
// Each player's seed comes from (seed, policy, player), and results are combined in player
// order, so a seed gives the same tables with any number of workers.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tools/sim/EconomyPlayer.h"
#include "tools/sim/EconomyPolicy.h"

namespace glim::sim {

struct EconomyOptions {
    std::vector<EconomyPolicy> policies;
    std::int32_t days = 365;
    std::int32_t players = 1;
    std::uint64_t seed = 1;
    unsigned workers = 1;
};

// The 10th, 50th and 90th percentile of the day a level was reached; nothing where more than
// that share of players never reached it.
struct DaySpread {
    std::optional<double> p10, median, p90;
    std::int32_t reached = 0;  // players who reached it
};

// Means over the players at the end of each day.
struct EconomyDayMeans {
    double level = 0.0, coins = 0.0, mana = 0.0, crypto = 0.0, spins = 0.0;
    double refill = 0.0, gift = 0.0, stars = 0.0, reels = 0.0;
    double cutToCap = 0.0;  // mana above the cap that a refill took away
};

struct PolicySummary {
    EconomyPolicy policy = EconomyPolicy::Idle;
    std::array<DaySpread, kEconomyLevels> opened{};
    std::vector<EconomyDayMeans> days;
    CoinCheck coinCheck;  // pooled over the players
    // The largest day's refill over 24 refills at that day's amount; at most 1 when the bound holds.
    double refillBoundRatio = 0.0;
    std::int64_t challengeRewards = 0;
    // Within the failing distance of SampleCheck.h, not the 95 % interval.
    [[nodiscard]] bool coinsAgree() const;
    [[nodiscard]] bool refillBounded() const { return refillBoundRatio <= 1.0; }
};

struct EconomyResult {
    std::vector<PolicySummary> policies;
    double wallSeconds = 0.0;
    [[nodiscard]] bool allChecksPass() const;
};

// Called after each finished player with (done, total).
using EconomyProgress = std::function<void(std::int64_t, std::int64_t)>;

// Throws std::runtime_error when a worker cannot be started or fails.
[[nodiscard]] EconomyResult runEconomy(const EconomyOptions& options, const EconomyProgress& progress = {});

// The percentile of sorted values where missing ones (players who never got there) count as
// later than any; nothing when the percentile falls among them.
[[nodiscard]] std::optional<double> percentileOfReached(const std::vector<std::int32_t>& sortedReached,
                                                        std::int32_t players, double fraction);

} // namespace glim::sim
