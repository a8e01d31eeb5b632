#pragma once
// Base numbers of the economy and the value multiplier of each currency. Constants derives
// the unlock prices and star thresholds from these.
//
// Everything here is constexpr, so it is complete before any other table (or any code at
// all) reads it.
#include <cstdint>

namespace glim {

class ConstantsNumbers {
public:
    static constexpr std::int32_t baseManaReward = 10;
    static constexpr double mMultiplier = 3.0;
    static constexpr float winningCryptoPerMana = 6.8f;
    static constexpr float winningCoinsPerMana = 800.0f;
    static constexpr double valueMultiplieShiba = 10.0;
    static constexpr double valueMultiplierDogecoin = 8.0;
    static constexpr double valueMultiplierMoreno = 6.0;
    static constexpr double valueMultiplierCardano = 4.0;
    static constexpr double valueMultiplierTether = 2.0;
    static constexpr double valueMultiplierLitecoin = 1.0;
    static constexpr double valueMultiplierEtherium = 0.5;
    // Negative, and the float 0.1 widened: -0.10000000149011612. A crypto win while Bitcoin is
    // played therefore comes out negative and is not credited.
    static constexpr double valueMultiplierBitcoin = -static_cast<double>(0.1f);
    static constexpr std::int32_t winningsDoubleCrypto = 50;

    // The reward scale of a level: 10 + 3 * level. Levels are not bounded; the sum wraps as
    // 32-bit arithmetic does instead of overflowing.
    [[nodiscard]] static constexpr std::int32_t getRewardsMultiplier(std::int32_t level) {
        const auto step = static_cast<std::uint32_t>(static_cast<std::int32_t>(mMultiplier));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(baseManaReward) +
                                         static_cast<std::uint32_t>(level) * step);
    }
};

} // namespace glim
