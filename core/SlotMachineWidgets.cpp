// The controller's handlers of the presentation widgets.
#include "core/SlotMachine.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "widgets/TrophyModal.h"
#include "widgets/WinModal.h"

namespace glim {

// The new state is the opposite of what activeSelf reports, so this one handler both opens and
// closes the modal.
void SlotMachine::toggleCredits() {
    if (creditsModal) creditsModal->setActive(!creditsModal->activeSelf());
}

void SlotMachine::hideWinModal() {
    if (winModal) winModal->Hide();
}

void SlotMachine::showTrophyModal() {
    // Nothing is recalculated here; UpdateTopEarnings calls UpdateData when a place changes.
    if (trophyModal) trophyModal->object().setActive(true);
}

void SlotMachine::hideTrophyModal() {
    if (trophyModal) trophyModal->object().setActive(false);
}

} // namespace glim
