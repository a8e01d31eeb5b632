#pragma once
// glimmer-sim play: whole spins through the headless game (the spin button pressed through
// input, the reels' tweens and delayed calls, the payout, the save in memory). Play time jumps
// straight to the next delayed call instead of stepping empty frames; tween chains carry the
// jumped time through their links, so every callback still runs in order.
#include <cstdint>

#include "tools/sim/MonteCarlo.h"

namespace glim::sim {

struct PlayOptions {
    std::int64_t spins = 100000;
    std::uint64_t seed = 1;
};

struct PlayResult {
    MonteCarloResult run;    // observed averages against the exact figures (bet 100, first currency)
    std::int64_t frames = 0;  // engine frames it took
};

// Plays a player past the scripted early spins, at the first bet and currency, with mana
// topped up so every press spins. Needs options.spins >= 2.
[[nodiscard]] PlayResult runPlaySimulation(const PlayOptions& options);

} // namespace glim::sim
