/*
 * Reads the three stored places from the prefs and hands each one with earnings to its StatLine,
 * which does the drawing. It runs from start() and can be called again to refresh.
 */
#include "widgets/TrophyModal.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "rules/PrefKeys.h"
#include "widgets/StatLine.h"

namespace glim {

std::string_view TrophyModal::typeName() const { return "TrophyModal"; }

void TrophyModal::UpdateData() {
    const Prefs& prefs = engine().prefs();
    StatLine* rows[3] = {stateLine1, stateLine2, stateLine3};
    // Only place 1 is checked, which relies on places being filled from the top.
    if (emptyNote) emptyNote->setActive(prefs.getInt(PrefKeys::highEarnings1) <= 0);
    for (std::int32_t place = 1; place <= 3; ++place) {
        StatLine* row = rows[place - 1];
        if (!row) continue;
        const std::int32_t coins = prefs.getInt(PrefKeys::highEarningsKey(place));
        if (coins <= 0) {
            row->object().setActive(false);
            continue;
        }
        // Undoes the hiding from an earlier call, when this place was still empty.
        row->object().setActive(true);
        row->UpdateData(static_cast<eSexPosition>(prefs.getInt(PrefKeys::highEarningsSymbolKey(place))), place, coins,
                        prefs.getInt(PrefKeys::highEarningsSymbolsWonKey(place)));
    }
}

} // namespace glim
