#pragma once
// One cryptocurrency of the crypto map: what unlocking it costs, its star rewards and how much
// of it a crypto symbol pays.
#include <cstdint>
#include <span>

#include "rules/CryptoReward.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

struct CryptoData {
    eCryptoCurrency type = eCryptoCurrency::Bitcoin;
    std::int32_t coinsToUnlock = 0;
    // Paid in the currency just before this one in the unlock order.
    std::int32_t previousCoinsToUnlock = 0;
    CryptoReward oneStarReward{};
    CryptoReward twoStarReward{};
    CryptoReward threeStarReward{};
    // From a crypto symbol's base reward to the amount of this currency credited.
    double valueMultiplier = 0.0;
};

// The first record of the list whose type is the currency, or nullptr.
[[nodiscard]] constexpr const CryptoData* findCrypto(std::span<const CryptoData* const> list, eCryptoCurrency type) {
    for (const CryptoData* record : list)
        if (record && record->type == type) return record;
    return nullptr;
}

} // namespace glim
