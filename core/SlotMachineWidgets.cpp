// The controller's handlers of the presentation widgets.
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "rules/PrefKeys.h"
#include "platform/SceneObject.h"
#include "widgets/CoinScript.h"
#include "widgets/TrophyModal.h"
#include "widgets/WinModal.h"

namespace glim {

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
