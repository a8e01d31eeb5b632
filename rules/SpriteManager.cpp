/*
 * Answers the game's lookups by level, currency, reward and symbol: numbers such as bets, prices
 * and experience, and the sprites that go with them. The level is the saved coinProgressionIndex,
 * while the currency in play is a separate saved index, currentCryptoIndex, into the progression
 * list. That list also sets the coin prices, so reordering it changes both the prices and what a
 * saved index means. The instance is claimed in awake and released in onDestroy. The lookups
 * change no state, and input outside a table or switch gets a fixed fallback instead of an error.
 */
#include "rules/SpriteManager.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "rules/Constants.h"
#include "rules/ConstantsNumbers.h"
#include "rules/PrefKeys.h"

namespace glim {

SpriteManager::~SpriteManager() = default;

void SpriteManager::awake() { (void)claimInstance(); }

void SpriteManager::onDestroy() { releaseInstance(); }

// Copies only the currency types, in the order of the constant table. Records are dereferenced
// unchecked, so that table must hold no null.
std::vector<eCryptoCurrency> SpriteManager::defaultProgression() {
    std::vector<eCryptoCurrency> order;
    order.reserve(Constants::cryptoProgression.size());
    for (const CryptoData* record : Constants::cryptoProgression) order.push_back(record->type);
    return order;
}

// ---- Rules ---------------------------------------------------------------------------------

std::int32_t SpriteManager::calculateLevel() const { return engine().prefs().getInt(PrefKeys::coinProgressionIndex, 0); }

// Asks the shared instance when there is one and otherwise this object, so the call also works
// before an instance is claimed or after it is released.
std::int32_t SpriteManager::GetPlayersLevel() const {
    const SpriteManager* shared = Instance();
    return (shared ? shared : this)->calculateLevel();
}

// Higher levels only add larger bets: the second comes at level 1, the third at 3 and the fourth
// at 6. The list is never empty and ascends as long as baseWin is positive.
std::vector<std::int32_t> SpriteManager::getBetsList(std::int32_t level) const {
    std::vector<std::int32_t> multipliers;
    if (level <= 0)
        multipliers = {1};
    else if (level <= 2)
        multipliers = {1, 2};
    else if (level <= 5)
        multipliers = {1, 2, 3};
    else
        multipliers = {1, 2, 3, 5};
    // The choices above are multiples of the base bet, so level 4 offers one, two and three times
    // baseWin.
    for (std::int32_t& m : multipliers) m *= Constants::baseWin;
    return multipliers;
}

// The upper bounds are inclusive: level 6 still gives 1, level 7 gives 2 and level 20 gives 4.
// Negative levels give 1.
std::int32_t SpriteManager::getMultiplier(std::int32_t level) const {
    if (level <= 6) return 1;
    if (level <= 11) return 2;
    if (level <= 19) return 3;
    return 4;
}

// Level 5, for instance, yields 10 + 3 * 5 = 25.
std::int32_t SpriteManager::getCoinsForDaily(std::int32_t level) const {
    return ConstantsNumbers::getRewardsMultiplier(level);
}

// Each reward is a multiple of what three Position1 symbols pay, so changing that payout rescales
// all of them. The factors do not rise with the reward's number: Reward5 pays 4 times, less than
// Reward3 or Reward4.
std::int32_t SpriteManager::getRewardCoins(eRewardType type) const {
    std::int32_t factor = 1;
    switch (type) {
    case eRewardType::Reward1: factor = 2; break;
    case eRewardType::Reward2: factor = 1; break;
    case eRewardType::Reward3: factor = 8; break;
    case eRewardType::Reward4: factor = 16; break;
    case eRewardType::Reward5: factor = 4; break;
    }
    return Constants::position1Data.rewardForWinningThree * factor;
}

std::int32_t SpriteManager::getExpNeeded(std::int32_t level) const {
    static constexpr std::array<std::int32_t, 18> table{
        350, 500, 1000, 1500, 2500, 5250, 6750, 9750, 12750,
        15750, 15750, 24750, 32250, 31875, 38125, 47500, 57500, 68125,
    };
    // The table covers levels 0 to 17. Level 18 and above, and negative levels, need the flat
    // 75625.
    if (level < 0 || level >= static_cast<std::int32_t>(table.size())) return 75625;
    return table[static_cast<std::size_t>(level)];
}

std::int32_t SpriteManager::getCoinsForLevelingUp(std::int32_t level) const {
    if (level < 0) return 0;
    if (level <= 2) return 1000;
    if (level <= 5) return 1500;
    if (level <= 11) return 2000;
    if (level <= 19) return 3000;
    return 5000;
}

// The price follows the position in this object's progression list: the first currency costs 0,
// the second 20000, the third 40000. If a currency is listed twice, its first position counts.
std::int32_t SpriteManager::GetPriceToUnlockInCoins(eCryptoCurrency symbol) const {
    const auto it = std::find(progression.begin(), progression.end(), symbol);
    const std::int32_t index = it == progression.end() ? -1 : static_cast<std::int32_t>(it - progression.begin());
    return index * 20000;
}

std::int32_t SpriteManager::GetPriceToUnlockInCrypto(eCryptoCurrency symbol) const {
    // Indexed by the currency's value, not its unlock position.
    static constexpr std::array<std::int32_t, kCryptoCurrencyCount> table{250, 500, 8000, 6000, 1000, 2000, 4000, 10000};
    const auto index = static_cast<std::int32_t>(symbol);
    // A value outside the enum costs as much as the dearest table entry, and the check keeps it
    // from indexing past the array.
    if (index < 0 || index >= kCryptoCurrencyCount) return 10000;
    return table[static_cast<std::size_t>(index)];
}

eCryptoCurrency SpriteManager::currentCrypto() const {
    // Without a progression list there is nothing to index; Dogecoin is the fallback image.
    if (progression.empty()) return eCryptoCurrency::Dogecoin;
    const std::int32_t stored = engine().prefs().getInt(PrefKeys::currentCryptoIndex, 0);
    // A saved index may lie outside the list, so it is clamped: with eight entries, 12 reads entry
    // 7 and -1 reads entry 0. The empty check above must come first, because last would be -1 and
    // std::clamp requires its lower bound not to exceed the upper.
    const auto last = static_cast<std::int32_t>(progression.size()) - 1;
    return progression[static_cast<std::size_t>(std::clamp(stored, 0, last))];
}

// ---- Artwork -------------------------------------------------------------------------------

const Sprite& SpriteManager::getRewardImage(eRewardType type) const {
    // There is no default case, so a compiler can warn when a new reward lacks a picture. The
    // return after the switch serves values outside the enum. The reference points into this
    // object and must not outlive it.
    switch (type) {
    case eRewardType::Reward1: return position1;
    case eRewardType::Reward2: return position2;
    case eRewardType::Reward3: return position3;
    case eRewardType::Reward4: return position4;
    case eRewardType::Reward5: return position5;
    }
    return position5;
}

const Sprite& SpriteManager::GetCryptoSprite(eCryptoCurrency symbol) const {
    switch (symbol) {
    case eCryptoCurrency::Bitcoin: return bitcoinSymbolSprite;
    case eCryptoCurrency::Etherium: return etheriumSymbolSprite;
    case eCryptoCurrency::Dogecoin: return dogecoinSymbolSprite;
    case eCryptoCurrency::Moreno: return morenoSymbolSprite;
    case eCryptoCurrency::Tether: return tetherSymbolSprite;
    case eCryptoCurrency::Cardano: return cardanoSymbolSprite;
    case eCryptoCurrency::Litecoin: return litecoinSymbolSprite;
    case eCryptoCurrency::Shiba: return shibaSymbolSprite;
    }
    // The same Dogecoin fallback that currentCrypto uses for an empty list.
    return dogecoinSymbolSprite;
}

const Sprite& SpriteManager::GetCurrentCryptoSprite() const { return GetCryptoSprite(currentCrypto()); }

const Sprite& SpriteManager::GetSexPositionSprite(eSexPosition position) const {
    switch (position) {
    case eSexPosition::Position1: return position1;
    case eSexPosition::Position2: return position2;
    case eSexPosition::Position3: return position3;
    case eSexPosition::Position4: return position4;
    // The crypto symbol shows the currency in play, so its picture is looked up from the saved
    // index on each call and can change between calls. Reward5 differs: getRewardImage returns the
    // position5 sprite itself.
    case eSexPosition::Position5: return GetCurrentCryptoSprite();
    case eSexPosition::Position6: return position6;
    case eSexPosition::Position7: return position7;
    case eSexPosition::Position8: return position8;
    case eSexPosition::Position9: return position9;
    case eSexPosition::Position10: return position10;
    case eSexPosition::Position11: return position11;
    case eSexPosition::Position12: return position12;
    case eSexPosition::Position13: return position13;
    case eSexPosition::Position14: return position14;
    case eSexPosition::Position15: return position15;
    case eSexPosition::Position16: return position16;
    }
    return position1;
}

// Any placement other than 2 or 3, including 0 or 4, gets the first trophy.
const Sprite& SpriteManager::GetTrophySprite(std::int32_t placement) const {
    if (placement == 3) return trophySprite3;
    if (placement == 2) return trophySprite2;
    return trophySprite1;
}

// Spins share their sprite with Position2 and Reward2, so replacing that artwork changes all
// three.
const Sprite& SpriteManager::GetSpinsSprite() const { return position2; }

} // namespace glim
