#include "challenges/DailyChallengeModal.h"

#include "platform/SceneObject.h"

namespace glim {

// The challenge texts and progress come with the daily challenges; nothing to redraw yet.
void DailyChallengeModal::UpdateData() {}

void DailyChallengeModal::hide() { object().setActive(false); }

} // namespace glim
