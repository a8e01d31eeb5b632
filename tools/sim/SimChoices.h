#pragma once
// The bets and currencies the simulator covers: every bet a player can reach and every
// currency of the crypto map, in the map's order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/Constants.h"
#include "rules/eCryptoCurrency.h"

namespace glim::sim {

// The bets open at the highest level, smallest first.
inline constexpr std::array<std::int32_t, 4> kBets{1 * Constants::baseWin, 2 * Constants::baseWin,
                                                   3 * Constants::baseWin, 5 * Constants::baseWin};

[[nodiscard]] inline bool isGameBet(std::int32_t bet) {
    for (const std::int32_t b : kBets)
        if (b == bet) return true;
    return false;
}

// The currency's record, by its name as the game spells it ("Shiba", "Etherium").
[[nodiscard]] inline const CryptoData* currencyNamed(std::string_view name) {
    for (const CryptoData* data : Constants::cryptoProgression)
        if (toString(data->type) == name) return data;
    return nullptr;
}

// "Shiba, Dogecoin, ...": for help and error texts.
[[nodiscard]] inline std::string currencyNames() {
    std::string names;
    for (const CryptoData* data : Constants::cryptoProgression) {
        if (!names.empty()) names += ", ";
        names += toString(data->type);
    }
    return names;
}

} // namespace glim::sim
