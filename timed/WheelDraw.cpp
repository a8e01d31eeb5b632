/*
 * Turns random rolls into a slice, a stopping angle and a prize through the header's tables, and
 * maps an angle back to its slice.
 */
#include "timed/WheelDraw.h"

#include <cmath>

#include "platform/Random.h"
#include "rules/ConstantsNumbers.h"
#include "rules/SpriteManager.h"

namespace glim {

int sliceAtPointer(float angle) {
    float turned = std::fmod(angle, 360.0f);
    // fmod keeps the sign: -10 becomes 350, which is slice 7.
    if (turned < 0.0f) turned += 360.0f;
    // A tiny negative angle can round up to exactly 360 above; the modulo brings slice 8 back to
    // 0.
    return static_cast<int>(turned / kWheelSliceDegrees) % kWheelSlices;
}

WheelDraw drawWheel(Random& random) {
    const int roll = static_cast<int>(random.range(0.0f, 100.0f));
    const WheelBranch* branch = &kWheelBranches.back();
    for (const WheelBranch& b : kWheelBranches)
        if (roll <= b.lastRoll) {
            branch = &b;
            break;
        }
    int pick = 0;
    if (branch->slices.size() > 1) {
        const float top = static_cast<float>(branch->slices.size() - 1);
        pick = static_cast<int>(random.range(0.0f, top));
    }
    const int slice = branch->slices[static_cast<std::size_t>(pick)];
    // Slice 2 starts at 95, so its stops are 95 to 129.
    const int first = firstStopOf(slice);
    return {random.range(first, first + kStopSpread), kWheelSlicePrizes[static_cast<std::size_t>(slice)]};
}

std::int32_t wheelPrizeCoins(const SpriteManager& rules, eRewardType reward, std::int32_t level) {
    return ConstantsNumbers::getRewardsMultiplier(level) * rules.getRewardCoins(reward) / ConstantsNumbers::baseManaReward;
}

} // namespace glim
