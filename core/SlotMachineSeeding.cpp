// Seeding the save on the first launch and repairing it on every launch.
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"

namespace glim {

namespace {
// Serves both as the first launch's seed and as the floor that the repair on every launch
// restores.
constexpr std::int32_t kPiggyBreakCoins = 300000;
}

// Writes over whatever is stored without looking at it, so a second run on a played save would put
// coins, mana and each currency's count back to their starting values.
void SlotMachine::initFirstTime() {
    Prefs& prefs = engine().prefs();
    prefs.setInt(PrefKeys::piggyBreakCoins, kPiggyBreakCoins);
    prefs.setInt(PrefKeys::coins, Constants::startingCoins);
    prefs.setInt(PrefKeys::spins, Constants::startingMana);
    prefs.setInt(PrefKeys::currentMultiplierIndex, 0);
    prefs.setInt(PrefKeys::currentCryptoIndex, 0);
    prefs.setString(PrefKeys::hasInited, "true");
    for (const eCryptoCurrency currency : SpriteManager::Instance()->progression)
        prefs.setInt(PrefKeys::coinCountKey(currency), 0);
    sendNotifications();
}

// Raises a lower stored value, so 250000 becomes 300000, and leaves a higher one alone.
void SlotMachine::initUninitedThings() {
    Prefs& prefs = engine().prefs();
    if (prefs.getInt(PrefKeys::piggyBreakCoins) < kPiggyBreakCoins)
        prefs.setInt(PrefKeys::piggyBreakCoins, kPiggyBreakCoins);
}

} // namespace glim
