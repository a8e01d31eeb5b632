#pragma once
// glimmer-sim play: whole spins through the headless game (spin button, reels, delayed calls,
// payout, save in memory), with play time jumping to the next thing due.
#include <cstdint>
#include <iosfwd>

namespace glim::sim {

struct PlayOptions {
    std::int64_t spins = 10000;
    std::uint64_t seed = 1;
    bool json = false;
};

struct PlayAverages {
    std::int64_t spins = 0;
    double coinsPerSpin = 0.0;
    double spinsPerSpin = 0.0;   // mana won per spin
    double cryptoPerSpin = 0.0;  // of the currency being played
    double hitFrequency = 0.0;
    double wallSeconds = 0.0;
};

// Plays the spins and returns what was observed; the caller compares with the exact report.
[[nodiscard]] PlayAverages runPlaySimulation(const PlayOptions& options);

} // namespace glim::sim
