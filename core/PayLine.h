#pragma once
// What the three symbols on the pay line pay: the one evaluation that both the game's payout
// and the simulator use, so the maths the simulator proves is the maths the game pays.
//
// Pure: no save, no scene. The caller passes the bet and the value multiplier of the currency
// being played and applies the result.
#include <array>
#include <cstdint>
#include <span>

#include "rules/PositionData.h"

namespace glim {

enum class Highlight : std::uint8_t { Untouched, On, Off };

struct PayLineResult {
    std::int32_t coins = 0;
    std::int32_t spins = 0;   // mana
    std::int32_t crypto = 0;  // of the currency being played; negative for Bitcoin, and then not paid
    std::int32_t matchCount = 0;  // 2 for a pair, 3 for three of a kind, else 0
    const PositionData* matched = nullptr;
    std::array<Highlight, 3> highlights{};  // left, middle, right

    [[nodiscard]] bool isWin() const { return coins > 0 || spins > 0 || crypto > 0; }
    friend bool operator==(const PayLineResult&, const PayLineResult&) = default;
};

// What one symbol pays on its own, anywhere on a line that is not three of a kind: the coins of
// a coin symbol of the drawable set, before the bet; 0 for any other.
[[nodiscard]] std::int32_t singlePay(int symbol, std::span<const PositionData* const> records);

// symbols: left, middle and right symbol indexes. records: the drawable symbols' records
// (Constants::drawableSymbols, which the controller's positionsDataList copies). A pair or triple of a symbol that has no record there
// (5 and 6, which only the developer panel can force) is paid by its own record in the
// seven-symbol table; an index with no record anywhere pays nothing for its match.
[[nodiscard]] PayLineResult evaluatePayLine(std::array<int, 3> symbols, std::int32_t bet, double valueMultiplier,
                                            std::span<const PositionData* const> records);

} // namespace glim
