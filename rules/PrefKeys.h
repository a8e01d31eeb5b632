#pragma once
// The names under which the player's state is saved. Saves written by earlier builds use
// exactly these spellings, so they never change. Composed keys are plain concatenations.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Prefs.h"
#include "rules/eCryptoCurrency.h"
#include "rules/eSexPosition.h"

namespace glim::PrefKeys {

// Flags hold this text when set; anything else means not set.
inline constexpr std::string_view kTrue = "true";

inline constinit const PrefKey hasInited{"hasInited"};
inline constinit const PrefKey coins{"coins"};
inline constinit const PrefKey spins{"spins"};
inline constinit const PrefKey currentMultiplierIndex{"currentMultiplierIndex"};
inline constinit const PrefKey currentCryptoIndex{"currentCryptoIndex"};
inline constinit const PrefKey coinProgressionIndex{"coinProgressionIndex"};
inline constinit const PrefKey numberOfSpins{"numberOfSpins"};
inline constinit const PrefKey totalGambled{"totalGambled"};
inline constinit const PrefKey totalWinnings{"totalWinnings"};
inline constinit const PrefKey instructedUnlock{"instructedUnlock"};
inline constinit const PrefKey hasRated{"hasRated"};
inline constinit const PrefKey piggyBreakCoins{"piggyBreakCoins"};
inline constinit const PrefKey bought{"bought"};
inline constinit const PrefKey startingDate{"startingDate"};
inline constinit const PrefKey lastTimeGotDaily{"lastTimeGotDaily"};
inline constinit const PrefKey lastTimeGotExtraMana{"lastTimeGotExtraMana"};
inline constinit const PrefKey lastTimeGotGift{"lastTimeGotGift"};
inline constinit const PrefKey lastTimeGotWheel{"lastTimeGotWheel"};
inline constinit const PrefKey challengeDay{"challengeDay"};
// The UTC calendar day ("2026-12-25") of the chain in challengeDay: the chain changes only when
// the trusted day moves forward.
inline constinit const PrefKey challengeDate{"challengeDate"};
// The last trusted game time and the device's wall clock then, as timed/TimeTrust writes it.
inline constinit const PrefKey trustedTime{"trustedTime"};
inline constinit const PrefKey todaysChallengeStep{"todaysChallengeStep"};
// The day's chain is done: no challenge until the next day.
inline constexpr std::int32_t todaysChallengeStepDone = -1;
inline constinit const PrefKey currentChallengeProgress{"currentChallengeProgress"};
inline constinit const PrefKey leftInEarnInSpins{"leftInEarnInSpins"};
inline constinit const PrefKey lastSpinFullNotificationSentId{"lastSpinFullNotificationSentId"};
// No notification is pending: the one key whose missing value is not 0.
inline constexpr std::int32_t lastSpinFullNotificationSentIdDefault = -1;
inline constinit const PrefKey timesExplainedWheel{"timesExplainedWheel"};
inline constinit const PrefKey highEarnings1{"highEarnings1"};
inline constinit const PrefKey highEarnings2{"highEarnings2"};
inline constinit const PrefKey highEarnings3{"highEarnings3"};
inline constinit const PrefKey highEarnings1Symbol{"highEarnings1Symbol"};
inline constinit const PrefKey highEarnings2Symbol{"highEarnings2Symbol"};
inline constinit const PrefKey highEarnings3Symbol{"highEarnings3Symbol"};
inline constinit const PrefKey highEarnings1SymbolsWon{"highEarnings1SymbolsWon"};
inline constinit const PrefKey highEarnings2SymbolsWon{"highEarnings2SymbolsWon"};
inline constinit const PrefKey highEarnings3SymbolsWon{"highEarnings3SymbolsWon"};
inline constinit const PrefKey bestCoinWinnings{"bestCoinWinnings"};
inline constinit const PrefKey bestCoinWinningsCoin{"bestCoinWinningsCoin"};
inline constinit const PrefKey bestCoinNumber{"bestCoinNumber"};
inline constinit const PrefKey exp{"exp"};
inline constinit const PrefKey boughtWelcomePackage{"boughtWelcomePackage"};
// The spin paid for and not yet paid out, as core/SpinRecord.h writes it; empty when none.
inline constinit const PrefKey spinInFlight{"spinInFlight"};

// Amount of a currency collected: "ShibacoinCount".
// Keys composed of a currency, symbol or star are made once and kept, so the reads every spin
// does of them go through their slots rather than compare text.
[[nodiscard]] const PrefKey& coinCountKey(eCryptoCurrency currency);

// Collection count of a symbol: "numberOfCoinsPosition3".
[[nodiscard]] const PrefKey& numberOfCoinsKey(eSexPosition symbol);

// The star reward of a currency has been collected: "hasCollectedReward2StarDogecoin".
[[nodiscard]] const PrefKey& collectedRewardKey(std::int32_t star, eCryptoCurrency currency);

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
