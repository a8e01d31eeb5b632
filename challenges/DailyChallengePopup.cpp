/*
 * Fills a finished challenge's popup from the save, with the payout and the wording the challenge
 * screen uses.
 */
#include "challenges/DailyChallengePopup.h"

#include <optional>

#include "challenges/DailyChallengeModal.h"
#include "challenges/DailyChallenges.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace glim {

void DailyChallengePopup::UpdateData() {
    const std::optional<Challenge> challenge = DailyChallenges::current(engine().prefs());
    // With no current challenge the texts stay as they were.
    if (!challenge) return;
    if (coinText) coinText->setText(DailyChallengeModal::FormatNumber(DailyChallenges::payout(*challenge)));
    if (challengeText) challengeText->setText(DailyChallengeModal::describe(*challenge));
}

} // namespace glim
