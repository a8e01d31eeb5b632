#pragma once
// Derived expectations of the reel tables, kept for the debug log.
#include "rules/Constants.h"

namespace glim {

namespace detail {

// Expected crypto base reward of one spin with independent reels, in single precision as the
// shipped figure was computed: b^3 * three + 3 * b^2 * (1 - b) * two with b the symbol's share.
constexpr float averageCryptoWin(const PositionData& crypto) {
    const float diff = crypto.winningRange.y - crypto.winningRange.x;
    const float width = diff < 0.0f ? -diff : diff;
    const float b = width / 100.0f;
    return b * b * b * static_cast<float>(crypto.rewardForWinningThree) +
           3.0f * b * b * ((100.0f - width) / 100.0f) * static_cast<float>(crypto.rewardForWinningTwo);
}

} // namespace detail

class ProbabilityConstants {
public:
    static constexpr float averageCryptoWinPerMana = detail::averageCryptoWin(Constants::position5Data);
};

} // namespace glim
