#pragma once
// One reel symbol: its share of a draw, what it pays and in what.
#include <cstdint>
#include <span>

#include "platform/Vec.h"
#include "rules/eSexPosition.h"
#include "rules/eWinningType.h"

namespace glim {

struct PositionData {
    // The symbol's share of a draw on the scale 0 to 100, from x to y.
    Vec2 winningRange{};
    // Coins for a single symbol on the centre line; only Coins symbols pay it.
    std::int32_t rewardForWinningOne = 0;
    std::int32_t rewardForWinningTwo = 0;
    std::int32_t rewardForWinningThree = 0;
    eSexPosition position = eSexPosition::Position1;
    eWinningType winningType = eWinningType::Coins;
};

// The first record of the list whose position is the symbol, or nullptr. Lists of shared
// records (the controller's positionsDataList) hold pointers to the table entries.
[[nodiscard]] inline const PositionData* findPosition(std::span<const PositionData* const> list,
                                                      eSexPosition symbol) {
    for (const PositionData* record : list)
        if (record && record->position == symbol) return record;
    return nullptr;
}

[[nodiscard]] inline const PositionData* findPosition(std::span<const PositionData> list, eSexPosition symbol) {
    for (const PositionData& record : list)
        if (record.position == symbol) return &record;
    return nullptr;
}

} // namespace glim
