/*
 * Shows or hides the dot by asking StarRewards about the records in turn until one has a
 * collectable reward.
 */
#include "progression/coinCollectionComponent.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "progression/StarRewards.h"
#include "rules/Constants.h"

namespace glim {

void coinCollectionComponent::UpdateData() {
    if (dot) dot->object().setActive(IsEligableForAnyReward());
}

bool coinCollectionComponent::IsEligableForAnyReward() const {
    // Currencies still locked are not left out of the search.
    for (const CryptoData* record : Constants::cryptoProgression)
        if (StarRewards::anyEligable(engine().prefs(), *record)) return true;
    return false;
}

} // namespace glim
