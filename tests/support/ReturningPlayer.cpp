#include "support/ReturningPlayer.h"

namespace glim::testing {

void launchPlayer(GameHarness& game, const ReturningPlayer& player) {
    MemoryPrefs& prefs = game.prefs();
    prefs.setString("hasInited", "true");
    prefs.setInt("coins", player.coins);
    prefs.setInt("spins", player.mana);
    prefs.setInt("numberOfSpins", player.spinsDone);
    if (player.level) prefs.setInt("coinProgressionIndex", *player.level);
    game.launch();
}

} // namespace glim::testing
