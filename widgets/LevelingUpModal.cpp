/*
 * Runs one showing of the level-up panel: UpdateData activates it, fills its labels and starts two
 * timers, one that makes it tappable and one that closes it. A tap and the closing timer both end
 * in close(), and hasSkipped keeps the two from each raising onEnded for the same showing.
 */
#include "widgets/LevelingUpModal.h"

#include "common/Format.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

void LevelingUpModal::UpdateData(std::int32_t coinsWon, std::int32_t nextLevel, bool nextMaxBet) {
    hasSkipped = false;
    object().setActive(true);
    // A showing that follows another starts its own timers and taps afresh.
    cancelInvoke("addListeners");
    cancelInvoke("hideAfterAnimation");
    if (tapArea) tapArea->onClick.removeAllListeners();
    invoke("addListeners", kTapsAfterSeconds, [this] { addListeners(); });
    invoke("hideAfterAnimation", kClosesAfterSeconds, [this] { hideAfterAnimation(); });
    if (Animator* animator = object().getComponent<Animator>()) animator->play("LevelUp");
    if (coinsWonText) coinsWonText->setText("Earned " + formatGrouped(coinsWon) + " Coins");
    if (nextLevelText) nextLevelText->setText(formatGrouped(nextLevel));
    if (maxBetIncreasedText) {
        maxBetIncreasedText->object().setActive(nextMaxBet);
        if (nextMaxBet) maxBetIncreasedText->setText("Max bet increased!");
    }
}

void LevelingUpModal::addListeners() {
    if (tapArea) tapArea->onClick.addListener([this] { hide(); });
}

void LevelingUpModal::hide() {
    if (!hasSkipped) onEnded.invoke();
    hasSkipped = true;
    close();
}

void LevelingUpModal::hideAfterAnimation() {
    // hide() does not cancel this timer; should it still fire after a tap, hasSkipped is true, so
    // onEnded is not raised again.
    if (!hasSkipped) onEnded.invoke();
    hasSkipped = false;
    close();
}

void LevelingUpModal::close() {
    if (tapArea) tapArea->onClick.removeAllListeners();
    object().setActive(false);
}

} // namespace glim
