// The controller's handlers of the presentation widgets.
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "rules/PrefKeys.h"
#include "widgets/CoinScript.h"

namespace glim {

void SlotMachine::updateCoinCount() {
    if (coinScript) coinScript->UpdateCoinsWithAnimation(engine().prefs().getInt(PrefKeys::coins));
}

void SlotMachine::toggleCredits() {
    if (creditsModal) creditsModal->setActive(!creditsModal->activeSelf());
}

// The win banner comes with the win presentation; until then there is nothing to hide.
void SlotMachine::hideWinModal() {}

} // namespace glim
