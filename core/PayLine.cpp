/*
 * Scores a line of three symbols in two stages: five tests look for a pair or a triple and gather
 * base amounts, then the bet scales them. A match goes through recordOf to find its record and
 * through credit to write that record's reward into one of three amounts. Symbols outside a match
 * add their own coins through singlePay.
 */
#include "core/PayLine.h"

#include "rules/Constants.h"

namespace glim {

namespace {

// The caller's records are searched first, so the two fixed fallbacks serve only symbols missing
// there. The pointer is borrowed, and null means no record was found.
const PositionData* recordOf(int symbol, std::span<const PositionData* const> records) {
    const auto position = static_cast<eSexPosition>(symbol);
    if (const PositionData* own = findPosition(records, position)) return own;
    if (symbol == static_cast<int>(eSexPosition::Position6)) return &Constants::position6Data;
    if (symbol == static_cast<int>(eSexPosition::Position7)) return &Constants::position7Data;
    return nullptr;
}

std::int32_t one(int symbol, std::span<const PositionData* const> records) { return singlePay(symbol, records); }

// Assigns rather than adds, so it must run before single symbols add to coins, or their coins
// would be lost. The record must not be null.
void credit(PayLineResult& result, const PositionData* record, std::int32_t value) {
    switch (record->winningType) {
    case eWinningType::Coins: result.coins = value; break;
    case eWinningType::Spins: result.spins = value; break;
    case eWinningType::Crypto: result.crypto = value; break;
    }
}

void pair(PayLineResult& result, int symbol, std::span<const PositionData* const> records) {
    result.matched = recordOf(symbol, records);
    if (result.matched) credit(result, result.matched, result.matched->rewardForWinningTwo);
    // Set even when no record was found, so a count of 2 does not prove that matched is set.
    result.matchCount = 2;
}

} // namespace

// A single symbol pays coins only when it is a coin symbol of the drawable set.
std::int32_t singlePay(int symbol, std::span<const PositionData* const> records) {
    // Searches only the given records, without the fallbacks of recordOf, so a symbol missing
    // there pays 0.
    const PositionData* record = findPosition(records, static_cast<eSexPosition>(symbol));
    return record && record->winningType == eWinningType::Coins ? record->rewardForWinningOne : 0;
}

PayLineResult evaluatePayLine(std::array<int, 3> symbols, std::int32_t bet, double valueMultiplier,
                              std::span<const PositionData* const> records) {
    const int L = symbols[0];
    const int M = symbols[1];
    const int R = symbols[2];
    PayLineResult result;
    auto& lights = result.highlights;

    // Five independent tests, in this order; the first and the last both apply to x y x.
    if (L == R && R != M) {
        lights = {Highlight::On, Highlight::Off, Highlight::On};
        pair(result, R, records);
        result.coins += one(M, records);
    }
    if (L == M && M != R) {
        lights = {Highlight::On, Highlight::On, Highlight::Off};
        pair(result, M, records);
        result.coins += one(R, records);
    }
    if (M == R && R != L) {
        lights = {Highlight::Off, Highlight::On, Highlight::On};
        pair(result, R, records);
        result.coins += one(L, records);
    }
    if (L == M && M == R) {
        lights = {Highlight::On, Highlight::On, Highlight::On};
        result.matched = recordOf(R, records);
        if (result.matched) credit(result, result.matched, result.matched->rewardForWinningThree);
        result.matchCount = 3;
    }
    // For x y x this adds to the first test, so the singles total twice x plus twice y beside the
    // pair's reward.
    if (M != L && M != R) result.coins += one(L, records) + one(M, records) + one(R, records);

    const float h = static_cast<float>(bet) / static_cast<float>(Constants::baseWin);
    if (result.matched && result.matched->winningType == eWinningType::Crypto) {
        // Coins beside a crypto match are not scaled by the bet.
        result.crypto = static_cast<std::int32_t>(valueMultiplier * static_cast<double>(result.crypto) *
                                                  static_cast<double>(h));
    } else {
        // The cast drops the fraction: with h at 1.5, 5 coins become 7. A line without a matched
        // record also comes here, so its single coins scale too.
        result.spins = static_cast<std::int32_t>(h * static_cast<float>(result.spins));
        result.coins = static_cast<std::int32_t>(h * static_cast<float>(result.coins));
    }
    return result;
}

} // namespace glim
