#pragma once
// One daily challenge before scaling by level: the goal is target times the level's challenge
// multiplier for coin challenges, and the payout reward times the level's reward scale.
#include <cstdint>

#include "rules/eChallengeType.h"

namespace glim {

// A day's chain holds three challenges, steps 0 to 2.
inline constexpr std::int32_t kLastChallengeStep = 2;

struct Challenge {
    // Position in its day's chain, 0 to kLastChallengeStep.
    std::int32_t difficulty = 0;
    eChallengeType type = eChallengeType::Spins;
    // EarnInSpins only: the spins allowed to reach the goal.
    std::int32_t earnInSpins = 0;
    std::int32_t target = 0;
    std::int32_t reward = 0;
};

} // namespace glim
