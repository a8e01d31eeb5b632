// The controller's handlers of the presentation widgets.
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "rules/PrefKeys.h"
#include "platform/SceneObject.h"
#include "widgets/CoinScript.h"
#include "widgets/PressAbleButton.h"
#include "widgets/TrophyModal.h"
#include "widgets/WinModal.h"

namespace glim {

namespace {
// Dimmed, not hidden: the button stays where the player looks for it.
constexpr float kUnavailableShade = 0.45f;
} // namespace

void SlotMachine::updateSpinButtonLook() {
    if (!spinButton) return;
    Image* image = spinButton->object().getComponent<Image>();
    if (!image) return;
    const bool greyed = !isThereEnoughManaToSpin();
    if (spinButtonGreyed_ == greyed) return;
    spinButtonGreyed_ = greyed;
    const float shade = greyed ? kUnavailableShade : 1.0f;
    image->setColor({shade, shade, shade, image->color().a});
}

void SlotMachine::updateCoinCount() {
    if (coinScript) coinScript->UpdateCoinsWithAnimation(engine().prefs().getInt(PrefKeys::coins));
}

void SlotMachine::toggleCredits() {
    if (creditsModal) creditsModal->setActive(!creditsModal->activeSelf());
}

void SlotMachine::hideWinModal() {
    if (winModal) winModal->Hide();
}

void SlotMachine::showTrophyModal() {
    if (trophyModal) trophyModal->object().setActive(true);
}

void SlotMachine::hideTrophyModal() {
    if (trophyModal) trophyModal->object().setActive(false);
}

} // namespace glim
