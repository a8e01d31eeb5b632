#pragma once
// How long each unlock on the crypto map takes: for the currency played and the one it opens,
// the expected number of spins to win the crypto part and the coin part of the price at each
// bet, from the exact per-spin figures. Mana won on the way is not counted as spins bought.
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/eCryptoCurrency.h"
#include "tools/sim/SpinEnumeration.h"

namespace glim::sim {

struct UnlockBet {
    std::int32_t bet = 0;
    // Empty when the currency never credits crypto (Bitcoin's negative value).
    std::optional<double> spinsForCrypto;
    std::optional<double> spinsForCoins;
};

struct UnlockStep {
    eCryptoCurrency played = eCryptoCurrency::Shiba;
    eCryptoCurrency unlocks = eCryptoCurrency::Dogecoin;
    std::int32_t coinsToUnlock = 0;
    std::int32_t cryptoToUnlock = 0;
    std::vector<UnlockBet> bets;
};

// One step per currency that opens another, in the map's order.
[[nodiscard]] std::vector<UnlockStep> unlockSteps(const SpinEnumeration& enumeration);

} // namespace glim::sim
