/*
 * Maps a saved key to its value type through one hash table, built whole on the first lookup and
 * only read after that. Fixed keys are listed by type, while composed keys come from the same
 * PrefKeys functions that name them elsewhere, so the spellings cannot drift apart. A key added to
 * PrefKeys must be entered here too, or the lookup reports it as unknown.
 */
#include "rules/PrefTypes.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "rules/PrefKeys.h"

namespace glim {
namespace {

// Together with std::equal_to<>, the is_transparent tag lets find take a string_view directly,
// without building a std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Table = std::unordered_map<std::string, PrefType, KeyHash, std::equal_to<>>;

Table buildTable() {
    using namespace PrefKeys;
    Table table;
    for (std::string_view key : {coins, spins, currentMultiplierIndex, currentCryptoIndex, coinProgressionIndex,
                                 numberOfSpins, totalGambled, totalWinnings, piggyBreakCoins, bought,
                                 todaysChallengeStep, currentChallengeProgress, leftInEarnInSpins,
                                 lastSpinFullNotificationSentId, timesExplainedWheel, bestCoinWinnings,
                                 bestCoinWinningsCoin, bestCoinNumber, exp})
        table.emplace(key, PrefType::Int);
    for (std::string_view key : {hasInited, instructedUnlock, hasRated, boughtWelcomePackage})
        table.emplace(key, PrefType::Flag);
    for (std::string_view key : {startingDate, lastTimeGotDaily, lastTimeGotExtraMana, lastTimeGotGift, lastTimeGotWheel})
        table.emplace(key, PrefType::Date);
    table.emplace(challengeDay, PrefType::String);
    table.emplace(challengeDate, PrefType::String);
    table.emplace(trustedTime, PrefType::String);
    table.emplace(spinInFlight, PrefType::String);

    // Place 2, for example, adds highEarnings2, highEarnings2Symbol and highEarnings2SymbolsWon.
    // These keys are absent from the lists above because this loop covers them.
    for (std::int32_t place = 1; place <= 3; ++place) {
        table.emplace(highEarningsKey(place), PrefType::Int);
        table.emplace(highEarningsSymbolKey(place), PrefType::Int);
        table.emplace(highEarningsSymbolsWonKey(place), PrefType::Int);
    }
    for (std::int32_t i = 0; i < kCryptoCurrencyCount; ++i) {
        const auto currency = static_cast<eCryptoCurrency>(i);
        table.emplace(coinCountKey(currency), PrefType::Int);
        for (std::int32_t star = 1; star <= 3; ++star) table.emplace(collectedRewardKey(star, currency), PrefType::Flag);
    }
    for (std::int32_t i = 0; i < kSexPositionCount; ++i)
        table.emplace(numberOfCoinsKey(static_cast<eSexPosition>(i)), PrefType::Int);
    return table;
}

} // namespace

std::optional<PrefType> PrefTypes::of(std::string_view key) {
    // A function-local static is initialised once even when threads race to the first call.
    static const Table table = buildTable();
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

} // namespace glim
