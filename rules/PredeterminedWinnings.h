#pragma once
// A scripted outcome of one of the player's early spins.
#include <cstdint>

#include "rules/eSexPosition.h"

namespace glim {

struct PredeterminedWinnings {
    // 3 forces all three reels, 2 the left and middle ones.
    std::int32_t numberOfSymbols = 0;
    eSexPosition symbol = eSexPosition::Position1;
};

} // namespace glim
