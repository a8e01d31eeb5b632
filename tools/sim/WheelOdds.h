#pragma once
// The fortune wheel's exact prize distribution, computed from the game's draw table: the first
// draw is a float spread evenly over [0, 100] and the second over [0, n - 1], so a slice that
// needs a draw to land exactly on its top has no weight (the game's random source gives that
// value once in 2^24 draws). The Monte Carlo mode samples the game's own drawWheel.
#include <array>
#include <cstdint>

#include "rules/eRewardType.h"
#include "tools/sim/SampleCheck.h"
#include "timed/WheelDraw.h"

namespace glim::sim {

inline constexpr std::int32_t kWheelLevels = 8;

struct WheelOdds {
    std::array<double, kWheelSlices> slice{};
    std::array<double, kRewardTypeCount> reward{};
    // Coins of each prize and the expected coins of one spin, by level.
    std::array<std::array<std::int32_t, kRewardTypeCount>, kWheelLevels> prizeCoins{};
    std::array<double, kWheelLevels> expectedCoins{};
};

[[nodiscard]] WheelOdds exactWheelOdds();

struct WheelSampleOptions {
    std::int64_t spins = 1'000'000;
    std::uint64_t seed = 1;
    std::int32_t level = 0;
};

struct WheelShareEstimate {
    double mean = 0.0;
    double halfWidth = 0.0;  // 1.96 s / sqrt(N)
    double exact = 0.0;
    double exactStandardError = 0.0;  // the exact spread over sqrt(N), as in MonteCarlo.h
    [[nodiscard]] bool inside() const {
        return mean - halfWidth - 1e-12 <= exact && exact <= mean + halfWidth + 1e-12;
    }
    [[nodiscard]] double z() const { return standardErrorsOff(mean, exactStandardError, exact); }
    [[nodiscard]] bool agrees() const { return agreesWithExact(mean, exactStandardError, exact); }
};

struct WheelSampleResult {
    std::int64_t spins = 0;
    std::array<WheelShareEstimate, kRewardTypeCount> reward{};
    WheelShareEstimate coins;
    double wallSeconds = 0.0;
    [[nodiscard]] bool allInside() const;  // every 95 % interval: shown, not the verdict
    [[nodiscard]] bool passes() const;     // the rule of SampleCheck.h
};

// Needs options.spins >= 2.
[[nodiscard]] WheelSampleResult sampleWheel(const WheelSampleOptions& options);

} // namespace glim::sim
