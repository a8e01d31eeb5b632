/*
 * Shows one currency's three star rewards and pays them out. UpdateData stores the currency, and
 * refreshLines unbinds the buttons, redraws the lines from the save and binds them again through
 * attachButtonListener. A press reaches onRequestedReward, which checks the reward once more, adds
 * its amount to the saved spins, marks it collected and refreshes the lines, so the next check
 * sees the new state.
 */
#include "progression/CryptoRewardModal.h"

#include "common/SaturatingAdd.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "progression/RewardLine.h"
#include "progression/StarRewards.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "widgets/SpinCounter.h"

namespace glim {

namespace {
Button* buttonOf(RewardLine* line) { return line ? line->object().getComponent<Button>() : nullptr; }
} // namespace

void CryptoRewardModal::start() {
    if (spinCounter) spinCounter->UpdateData(false);
}

void CryptoRewardModal::UpdateData(eCryptoCurrency type) {
    coinType = type;
    if (currentCryptoImage && SpriteManager::Instance())
        currentCryptoImage->setSprite(SpriteManager::Instance()->GetCryptoSprite(type));
    refreshLines();
    if (spinCounter) spinCounter->UpdateData(false);
}

void CryptoRewardModal::refreshLines() {
    const eCryptoCurrency type = coinType;
    RewardLine* lines[3] = {rewardLineOneStar, rewardLineTwoStar, rewardLineThreeStar};
    // Buttons are cleared before the record lookup, so an unknown currency keeps no listener of
    // the previous one, and repeated refreshes do not stack payouts.
    for (RewardLine* line : lines) {
        if (Button* button = buttonOf(line)) button->onClick.removeAllListeners();
        if (line && line->claimButton) line->claimButton->onClick.removeAllListeners();
    }
    if (const CryptoData* record = Constants::findCrypto(type)) {
        const auto rewards = StarRewards::rewardsOf(*record);
        // n is the star number used in the save keys; the arrays start at 0, so the two-star
        // reward is entry 1.
        for (std::int32_t n = 1; n <= 3; ++n) {
            RewardLine* line = lines[n - 1];
            const CryptoReward& reward = *rewards[static_cast<std::size_t>(n - 1)];
            if (!line) continue;
            line->updateReward(reward, StarRewards::isCollected(engine().prefs(), n, type),
                               isEligableForReward(reward, n));
            attachButtonListener(reward, n, *line);
        }
    }
}

void CryptoRewardModal::attachButtonListener(const CryptoReward& reward, std::int32_t stars, RewardLine& rewardLine) {
    Button* button = buttonOf(&rewardLine);
    // The line's own Button is required: without it the claim button is left unbound too.
    if (!button) return;
    // The reward is a table record with static storage; the pointer stays good.
    const CryptoReward* record = &reward;
    button->onClick.addListener([this, record, stars] { onRequestedReward(*record, stars); });
    if (rewardLine.claimButton)
        rewardLine.claimButton->onClick.addListener([this, record, stars] { onRequestedReward(*record, stars); });
    const bool collectable = isEligableForReward(reward, stars);
    // Too few coins and an already collected reward both count as not collectable, so both end up
    // disabled and shaded.
    button->setInteractable(collectable);
    // A line that cannot be collected now looks it.
    const float shade = collectable ? 1.0f : 0.6f;
    if (Image* look = rewardLine.object().getComponent<Image>()) look->setColor({shade, shade, shade, 1.0f});
}

bool CryptoRewardModal::isEligableForReward(const CryptoReward& reward, std::int32_t stars) const {
    return StarRewards::isEligableForReward(engine().prefs(), reward, stars, coinType);
}

void CryptoRewardModal::onRequestedReward(const CryptoReward& reward, std::int32_t stars) {
    // Once a claim has saved its mark this test fails, so a second request for the same reward
    // pays nothing.
    if (!isEligableForReward(reward, stars)) return;
    if (animationObject)
        if (Animator* animator = animationObject->getComponent<Animator>()) animator->play("EarnedMana");
    Prefs& prefs = engine().prefs();
    prefs.setInt(PrefKeys::spins, saturatingAdd(prefs.getInt(PrefKeys::spins), reward.reward));
    prefs.setString(PrefKeys::collectedRewardKey(stars, coinType), PrefKeys::kTrue);
    // The bar fills to the new mana, with a sound: the lines change, the fill is left to play.
    if (spinCounter) spinCounter->UpdateData(true);
    if (rewardSound) rewardSound->play();
    // Comes after the save, since the lines read the mark just written; UpdateData here would also
    // call spinCounter with false.
    refreshLines();
}

} // namespace glim
