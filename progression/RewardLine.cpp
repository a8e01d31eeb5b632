/*
 * Sets the visibility and texts of one reward line from the values given, and colours its badge
 * from the stars field.
 */
#include "progression/RewardLine.h"

#include "common/Format.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

namespace {
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kDark{44.0f / 255.0f, 44.0f / 255.0f, 44.0f / 255.0f, 1.0f};

template <typename T>
void show(T* part, bool shown) {
    if (part) part->object().setActive(shown);
}
} // namespace

// With both flags false the amount and threshold show without dot or button; a collected reward
// swaps the amount and picture for its mark.
void RewardLine::updateReward(const CryptoReward& reward, bool isCollected, bool isEligableForTheReward) {
    show(dotImage, isEligableForTheReward);
    show(claimButton, isEligableForTheReward);
    if (manaText) manaText->setText("+" + formatGrouped(reward.reward));
    if (targetText) targetText->setText(formatGrouped(reward.threshold));
    show(collectedText, isCollected);
    show(rewardImg, !isCollected);
    show(manaText, !isCollected);
}

void RewardLine::updateStars() {
    Image* badge[3] = {star1, star2, star3};
    // With stars at 2, the first two are white and the third dark.
    for (std::int32_t k = 1; k <= 3; ++k)
        if (Image* star = badge[k - 1]) star->setColor(stars >= k ? kWhite : kDark);
}

} // namespace glim
