#pragma once
// One model player of glimmer-sim economy: the headless game (scene, rules, rewards, an
// in-memory save) visited at the policy's hours over a number of days. Before each visit the
// device clock is moved to the visit's moment and the time server, answered in process, gives
// that moment; between visits no frames run, and the time closed counts at the next tick, as
// when a phone brings the game back.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/sim/EconomyPolicy.h"

namespace glim::sim {

inline constexpr int kEconomyLevels = 8;

// Where the mana came from, over one day.
struct ManaSources {
    std::int64_t refill = 0;  // the hourly refill
    std::int64_t gift = 0;    // the free-mana video
    std::int64_t stars = 0;   // star rewards
    std::int64_t reels = 0;   // mana won on spins
};

// The player's state at the end of a day, and what happened during it.
struct EconomyDay {
    std::int32_t level = 0;          // currencies opened after the first
    std::int64_t coins = 0;
    std::int64_t mana = 0;
    std::int64_t crypto = 0;         // every currency's amount together
    std::int64_t spins = 0;          // spins played that day
    ManaSources manaIn;
    std::int64_t refillAmount = 0;   // the hourly refill at the day's highest level
    std::int64_t manaCutToCap = 0;   // mana above the cap that a refill set back to the cap
};

// Coins won on random spins (scripted early spins left out) beside the exact expectation of
// the same bets and currencies, for checking the game against the enumeration.
struct CoinCheck {
    std::int64_t spins = 0;
    double observed = 0.0;
    double expected = 0.0;
    double variance = 0.0;  // of the observed sum
};

struct EconomyPlayerResult {
    std::vector<EconomyDay> days;
    // The day (from 1) on which each level was reached; 0 for the first currency, -1 never.
    std::array<std::int32_t, kEconomyLevels> openedOnDay{};
    CoinCheck coinCheck;
    std::int64_t challengeRewards = 0;  // challenge popups collected
};

struct EconomyPlayerOptions {
    EconomyPolicy policy = EconomyPolicy::Idle;
    std::int32_t days = 365;
    std::uint64_t seed = 1;  // the game's random source
};

[[nodiscard]] EconomyPlayerResult playEconomy(const EconomyPlayerOptions& options);

} // namespace glim::sim
