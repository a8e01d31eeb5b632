/*
 * Fills the popup with a reward and passes the stored amount to OnRewardCollected when the collect
 * button is pressed.
 */
#include "widgets/RewardPopup.h"

#include "common/Format.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rules/SpriteManager.h"

namespace glim {

void RewardPopup::start() {
    // The lambda reads reward at the press, not at binding, so an UpdateData made after start()
    // still counts.
    if (collectButton) collectButton->onClick.addListener([this] { OnRewardCollected.invoke(reward); });
}

void RewardPopup::UpdateData(eRewardType type, std::int32_t amount, std::string title) {
    if (titleText) titleText->setText(std::move(title));
    if (rewardImage)
        if (const SpriteManager* rules = SpriteManager::Instance()) rewardImage->setSprite(rules->getRewardImage(type));
    if (rewardText) rewardText->setText(formatGroupedOrBlank(amount));
    reward = amount;
}

} // namespace glim
