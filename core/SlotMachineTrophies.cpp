// The controller's statistics: the coins every spin won, the three best earnings and the best
// reward, each offered the coins of a spin with the symbol that paid them.
#include "common/SaturatingAdd.h"
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "rules/PrefKeys.h"
#include "widgets/TrophyLiner.h"
#include "widgets/TrophyModal.h"

namespace glim {

namespace {

struct Earning {
    std::int32_t coins = 0;
    std::int32_t symbol = 0;
    std::int32_t count = 0;
};

// The keys of places 1 to 3, read after every winning spin.
struct PlaceKeys {
    const PrefKey& coins;
    const PrefKey& symbol;
    const PrefKey& count;
};
const PlaceKeys& keysOf(std::int32_t place) {
    static const PlaceKeys places[] = {
        {PrefKeys::highEarnings1, PrefKeys::highEarnings1Symbol, PrefKeys::highEarnings1SymbolsWon},
        {PrefKeys::highEarnings2, PrefKeys::highEarnings2Symbol, PrefKeys::highEarnings2SymbolsWon},
        {PrefKeys::highEarnings3, PrefKeys::highEarnings3Symbol, PrefKeys::highEarnings3SymbolsWon},
    };
    return places[place - 1];
}

Earning readPlace(const Prefs& prefs, std::int32_t place) {
    const PlaceKeys& keys = keysOf(place);
    return {prefs.getInt(keys.coins), prefs.getInt(keys.symbol), prefs.getInt(keys.count)};
}

void writePlace(Prefs& prefs, std::int32_t place, const Earning& earning) {
    const PlaceKeys& keys = keysOf(place);
    prefs.setInt(keys.coins, earning.coins);
    prefs.setInt(keys.symbol, earning.symbol);
    prefs.setInt(keys.count, earning.count);
}

} // namespace

void SlotMachine::UpdateTopEarnings(std::int32_t winnings, std::int32_t coinsWon, std::int32_t symbol) {
    Prefs& prefs = engine().prefs();
    const Earning offered{winnings, symbol, coinsWon};
    // A win equal to a place's coins does not pass it. The places' coins decide; a place is read
    // whole only when it moves down, as most wins pass none.
    if (winnings > prefs.getInt(PrefKeys::highEarnings1)) {
        const Earning first = readPlace(prefs, 1);
        const Earning second = readPlace(prefs, 2);
        writePlace(prefs, 3, second);
        writePlace(prefs, 2, first);
        writePlace(prefs, 1, offered);
    } else if (winnings > prefs.getInt(PrefKeys::highEarnings2)) {
        writePlace(prefs, 3, readPlace(prefs, 2));
        writePlace(prefs, 2, offered);
    } else if (winnings > prefs.getInt(PrefKeys::highEarnings3)) {
        writePlace(prefs, 3, offered);
    } else {
        return;
    }
    if (trophyModal) trophyModal->UpdateData();
}

void SlotMachine::updateBestReward(std::int32_t winnings, std::int32_t position, std::int32_t coinNumber) {
    Prefs& prefs = engine().prefs();
    if (winnings <= prefs.getInt(PrefKeys::bestCoinWinnings)) return;
    prefs.setInt(PrefKeys::bestCoinWinnings, winnings);
    prefs.setInt(PrefKeys::bestCoinWinningsCoin, position);
    prefs.setInt(PrefKeys::bestCoinNumber, coinNumber);
    if (trophyLine) trophyLine->UpdateData();
}

// The symbol offered is the one whose pair or triple paid the coins; when the coins came from
// single symbols (beside a mana or crypto pair, or with no match at all), it is the single
// that pays most, counted once.
void SlotMachine::recordWinStatistics(const PayLineResult& won, const SpinRecord& spin) {
    if (won.coins <= 0) return;
    Prefs& prefs = engine().prefs();
    prefs.setInt(PrefKeys::totalWinnings, saturatingAdd(prefs.getInt(PrefKeys::totalWinnings), won.coins));
    Earning offer{won.coins, 0, 0};
    if (won.matched && won.matched->winningType == eWinningType::Coins) {
        offer.symbol = static_cast<std::int32_t>(won.matched->position);
        offer.count = won.matchCount;
    } else {
        std::int32_t best = -1;
        for (const int index : spin.symbols) {
            if (won.matched && index == static_cast<int>(won.matched->position)) continue;
            for (const PositionData* record : positionsDataList) {
                if (!record || static_cast<int>(record->position) != index) continue;
                if (record->winningType == eWinningType::Coins && record->rewardForWinningOne > best) {
                    best = record->rewardForWinningOne;
                    offer.symbol = index;
                    offer.count = 1;
                }
                break;
            }
        }
    }
    UpdateTopEarnings(offer.coins, offer.count, offer.symbol);
    updateBestReward(offer.coins, offer.symbol, offer.count);
}

} // namespace glim
