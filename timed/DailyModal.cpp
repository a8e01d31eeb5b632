/*
 * Fills the gift screen's labels from the rules at the player's current level, at start and again
 * whenever refresh is called.
 */
#include "timed/DailyModal.h"

#include "common/Format.h"
#include "common/SaturatingAdd.h"
#include "platform/Text.h"
#include "rules/SpriteManager.h"

namespace glim {

void DailyModal::start() { refresh(); }

void DailyModal::refresh() {
    const SpriteManager* rules = SpriteManager::Instance();
    // Without a rules instance the amount is 0, so both labels still get a number.
    const std::int32_t amount = rules ? rules->getCoinsForDaily(rules->calculateLevel()) : 0;
    if (rewardText) rewardText->setText(formatGrouped(amount));
    if (doubleRewardText) doubleRewardText->setText(formatGrouped(saturatingAdd(amount, amount)));
    if (videoStatusText) videoStatusText->setText("");
}

// The amount comes from the rules, not from the caller.
void DailyModal::SetReward(std::int32_t /*reward*/) {}

} // namespace glim
