#pragma once
// The names under which the player's state is saved. Saves written by earlier builds use
// exactly these spellings, so they never change. Composed keys are plain concatenations.
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/eCryptoCurrency.h"
#include "rules/eSexPosition.h"

namespace glim::PrefKeys {

// Flags hold this text when set; anything else means not set.
inline constexpr std::string_view kTrue = "true";

inline constexpr std::string_view hasInited = "hasInited";
inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view spins = "spins";
inline constexpr std::string_view currentMultiplierIndex = "currentMultiplierIndex";
inline constexpr std::string_view currentCryptoIndex = "currentCryptoIndex";
inline constexpr std::string_view coinProgressionIndex = "coinProgressionIndex";
inline constexpr std::string_view numberOfSpins = "numberOfSpins";
inline constexpr std::string_view totalGambled = "totalGambled";
inline constexpr std::string_view totalWinnings = "totalWinnings";
inline constexpr std::string_view instructedUnlock = "instructedUnlock";
inline constexpr std::string_view hasRated = "hasRated";
inline constexpr std::string_view piggyBreakCoins = "piggyBreakCoins";
inline constexpr std::string_view bought = "bought";
inline constexpr std::string_view startingDate = "startingDate";
inline constexpr std::string_view lastTimeGotDaily = "lastTimeGotDaily";
inline constexpr std::string_view lastTimeGotExtraMana = "lastTimeGotExtraMana";
inline constexpr std::string_view lastTimeGotGift = "lastTimeGotGift";
inline constexpr std::string_view lastTimeGotWheel = "lastTimeGotWheel";
inline constexpr std::string_view challengeDay = "challengeDay";
// The UTC calendar day ("2026-12-25") of the chain in challengeDay: the chain changes only when
// the trusted day moves forward.
inline constexpr std::string_view challengeDate = "challengeDate";
// The last trusted game time and the device's wall clock then, as timed/TimeTrust writes it.
inline constexpr std::string_view trustedTime = "trustedTime";
inline constexpr std::string_view todaysChallengeStep = "todaysChallengeStep";
// The day's chain is done: no challenge until the next day.
inline constexpr std::int32_t todaysChallengeStepDone = -1;
inline constexpr std::string_view currentChallengeProgress = "currentChallengeProgress";
inline constexpr std::string_view leftInEarnInSpins = "leftInEarnInSpins";
inline constexpr std::string_view lastSpinFullNotificationSentId = "lastSpinFullNotificationSentId";
// No notification is pending: the one key whose missing value is not 0.
inline constexpr std::int32_t lastSpinFullNotificationSentIdDefault = -1;
inline constexpr std::string_view timesExplainedWheel = "timesExplainedWheel";
inline constexpr std::string_view highEarnings1 = "highEarnings1";
inline constexpr std::string_view highEarnings2 = "highEarnings2";
inline constexpr std::string_view highEarnings3 = "highEarnings3";
inline constexpr std::string_view highEarnings1Symbol = "highEarnings1Symbol";
inline constexpr std::string_view highEarnings2Symbol = "highEarnings2Symbol";
inline constexpr std::string_view highEarnings3Symbol = "highEarnings3Symbol";
inline constexpr std::string_view highEarnings1SymbolsWon = "highEarnings1SymbolsWon";
inline constexpr std::string_view highEarnings2SymbolsWon = "highEarnings2SymbolsWon";
inline constexpr std::string_view highEarnings3SymbolsWon = "highEarnings3SymbolsWon";
inline constexpr std::string_view bestCoinWinnings = "bestCoinWinnings";
inline constexpr std::string_view bestCoinWinningsCoin = "bestCoinWinningsCoin";
inline constexpr std::string_view bestCoinNumber = "bestCoinNumber";
inline constexpr std::string_view exp = "exp";
inline constexpr std::string_view boughtWelcomePackage = "boughtWelcomePackage";
// The spin paid for and not yet paid out, as core/SpinRecord.h writes it; empty when none.
inline constexpr std::string_view spinInFlight = "spinInFlight";

// Amount of a currency collected: "ShibacoinCount".
[[nodiscard]] inline std::string coinCountKey(eCryptoCurrency currency) {
    return toString(currency) + "coinCount";
}

// Collection count of a symbol: "numberOfCoinsPosition3".
[[nodiscard]] inline std::string numberOfCoinsKey(eSexPosition symbol) {
    return "numberOfCoins" + toString(symbol);
}

// The star reward of a currency has been collected: "hasCollectedReward2StarDogecoin".
[[nodiscard]] inline std::string collectedRewardKey(std::int32_t star, eCryptoCurrency currency) {
    return "hasCollectedReward" + std::to_string(star) + "Star" + toString(currency);
}

// "highEarnings1" .. "highEarnings3" for place 1 to 3 of the best wins, and their symbol and
// symbol-count companions.
[[nodiscard]] inline std::string highEarningsKey(std::int32_t place) {
    return "highEarnings" + std::to_string(place);
}
[[nodiscard]] inline std::string highEarningsSymbolKey(std::int32_t place) {
    return highEarningsKey(place) + "Symbol";
}
[[nodiscard]] inline std::string highEarningsSymbolsWonKey(std::int32_t place) {
    return highEarningsKey(place) + "SymbolsWon";
}

} // namespace glim::PrefKeys
