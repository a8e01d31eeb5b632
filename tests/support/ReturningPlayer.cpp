/*
 * Writes a player's progress into the harness's prefs before launching the game, and can mark star
 * rewards there as collected.
 */
#include "support/ReturningPlayer.h"

#include "rules/PrefKeys.h"
#include "rules/eCryptoCurrency.h"

namespace glim::testing {

void launchPlayer(GameHarness& game, const ReturningPlayer& player) {
    MemoryPrefs& prefs = game.prefs();
    prefs.setString("hasInited", "true");
    prefs.setInt("coins", player.coins);
    prefs.setInt("spins", player.mana);
    prefs.setInt("numberOfSpins", player.spinsDone);
    // With no level given, an entry the test already put in the save stays as it is.
    if (player.level) prefs.setInt("coinProgressionIndex", *player.level);
    game.launch();
}

void starRewardsCollected(GameHarness& game) {
    for (std::int32_t stars = 1; stars <= 3; ++stars)
        game.prefs().setString(PrefKeys::collectedRewardKey(stars, eCryptoCurrency::Shiba), PrefKeys::kTrue);
}

} // namespace glim::testing
