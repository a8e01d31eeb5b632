/*
 * Plays the gift box's animation when the collect button is clicked, and shows whatever amount
 * SetReward is handed.
 */
#include "timed/GiftModal.h"

#include "common/Format.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

void GiftModal::start() {
    if (collectButton) collectButton->onClick.addListener([this] { tryOpenGift(); });
}

void GiftModal::tryOpenGift() {
    // Looked up at each click; without an Animator on this object nothing plays.
    if (Animator* animator = object().getComponent<Animator>()) animator->play("openGift");
}

void GiftModal::SetReward(std::int32_t reward) {
    if (rewardText) rewardText->setText(formatGrouped(reward));
}

} // namespace glim
