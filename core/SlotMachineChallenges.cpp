// The controller's handlers of the daily challenges.
#include "challenges/DailyChallengeModal.h"
#include "core/SlotMachine.h"
#include "platform/SceneObject.h"

namespace glim {

void SlotMachine::showDailyChallengeModal() {
    if (!dailyChallengeModal) return;
    dailyChallengeModal->object().setActive(true);
    dailyChallengeModal->UpdateData();
}

// The reward popup of a finished challenge comes with the daily challenges.
void SlotMachine::playerFinishedChallenge(std::int32_t /*coins*/) {}

// The day change of the challenges comes with the daily challenges.
void SlotMachine::timeChanged(DateTime time) { SetDot(time); }

} // namespace glim
