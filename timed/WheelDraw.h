#pragma once
// The fortune wheel's draw: which prize a spin wins and the angle the wheel stops at. The game
// and the simulator both draw through drawWheel, and the simulator's exact figures are
// computed from the same table, so retuning the table retunes the report.
//
// The wheel has eight 45-degree slices, counted counter-clockwise from the pointer, so a
// clockwise turn by the stopping angle leaves that angle's slice under the pointer. A stop
// never falls within 5 degrees of a slice border.
#include <array>
#include <cstdint>
#include <span>

#include "rules/eRewardType.h"

namespace glim {

class Random;
class SpriteManager;

inline constexpr int kWheelSlices = 8;
inline constexpr float kWheelSliceDegrees = 45.0f;
// The stopping angles of a slice are [first, first + kStopSpread).
inline constexpr int kStopSpread = 35;

// The prize each slice shows, from the pointer counter-clockwise.
inline constexpr std::array<eRewardType, kWheelSlices> kWheelSlicePrizes{
    eRewardType::Reward1, eRewardType::Reward3, eRewardType::Reward1, eRewardType::Reward5,
    eRewardType::Reward1, eRewardType::Reward4, eRewardType::Reward1, eRewardType::Reward5,
};

// One range of the first draw (its whole part, 0 to 100): up to lastRoll inclusive. When it
// names more than one slice, a second draw picks one: the whole part of a float from 0 to
// slices.size() - 1, both ends included, so the last slice wins only when that draw is exactly
// its top.
struct WheelBranch {
    int lastRoll = 0;
    std::span<const int> slices;
};

namespace detail {
inline constexpr std::array<int, 5> kLowSlices{0, 0, 2, 4, 6};
inline constexpr std::array<int, 3> kMiddleSlices{7, 3, 0};
inline constexpr std::array<int, 1> kGoodSlice{1};
inline constexpr std::array<int, 1> kBestSlice{5};
} // namespace detail

inline constexpr std::array<WheelBranch, 4> kWheelBranches{{
    {50, detail::kLowSlices},
    {80, detail::kMiddleSlices},
    {92, detail::kGoodSlice},
    {100, detail::kBestSlice},
}};

struct WheelDraw {
    int angle = 0;  // degrees clockwise the wheel turns past its whole turns
    eRewardType reward = eRewardType::Reward1;
};

// The first stopping angle of a slice.
[[nodiscard]] constexpr int firstStopOf(int slice) { return slice * 45 + 5; }

// The slice under the pointer after a clockwise turn by angle degrees.
[[nodiscard]] int sliceAtPointer(float angle);

[[nodiscard]] WheelDraw drawWheel(Random& random);

// The coins a prize pays at a level (a crypto-map index): the level's rewards multiplier times
// the prize's coins, over the base mana reward.
[[nodiscard]] std::int32_t wheelPrizeCoins(const SpriteManager& rules, eRewardType reward, std::int32_t level);

} // namespace glim
