// Saved keys are composed from enum member names, so every name must match its declaration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/PrefKeys.h"
#include "rules/eChallengeType.h"
#include "rules/eCryptoCurrency.h"
#include "rules/eRewardType.h"
#include "rules/eSexPosition.h"
#include "rules/eWinningType.h"

namespace glim {
namespace {

// Pins the exact text that enum members and save keys turn into, because a changed spelling would
// leave the entries of existing saves under keys no longer looked up. The helper casts each number
// from 0 to count - 1 to the enum and collects its name, so it relies on members being numbered
// without gaps from zero. Comparing whole lists fixes the order and the count along with the
// spelling. The key tests then build on those names, joining them to fixed parts.
template <typename E>
std::vector<std::string> allNames(std::int32_t count) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < count; ++i) names.push_back(toString(static_cast<E>(i)));
    return names;
}

TEST(EnumNames, EveryMemberByValue) {
    EXPECT_EQ(allNames<eCryptoCurrency>(kCryptoCurrencyCount),
              (std::vector<std::string>{"Bitcoin", "Etherium", "Dogecoin", "Moreno", "Tether", "Cardano",
                                        "Litecoin", "Shiba"}));
    EXPECT_EQ(allNames<eWinningType>(kWinningTypeCount), (std::vector<std::string>{"Coins", "Spins", "Crypto"}));
    EXPECT_EQ(allNames<eRewardType>(kRewardTypeCount),
              (std::vector<std::string>{"Reward1", "Reward2", "Reward3", "Reward4", "Reward5"}));
    EXPECT_EQ(allNames<eChallengeType>(kChallengeTypeCount),
              (std::vector<std::string>{"Spins", "Spend", "EarnInSpins", "LevelUp", "Earn"}));
    std::vector<std::string> positions;
    // Names start at 1 but values at 0, so Position1 has the value 0 and Position16 the value 15.
    for (int i = 1; i <= 16; ++i) positions.push_back("Position" + std::to_string(i));
    EXPECT_EQ(allNames<eSexPosition>(kSexPositionCount), positions);
}

// Tries the first value past the end, such as 8 for the eight currencies, and one below zero. The
// "16" is therefore the number of an unknown value, not Position16.
TEST(EnumNames, ValuesOutsideTheEnumerationShowTheirNumber) {
    EXPECT_EQ(toString(static_cast<eCryptoCurrency>(8)), "8");
    EXPECT_EQ(toString(static_cast<eCryptoCurrency>(-1)), "-1");
    EXPECT_EQ(toString(static_cast<eSexPosition>(16)), "16");
    EXPECT_EQ(toString(static_cast<eRewardType>(5)), "5");
}

// The parts are joined without a separator or a change of case, which gives ShibacoinCount its
// lower-case c. In the reward key the star number sits in the middle, ahead of the currency.
TEST(PrefKeys, ComposedKeysConcatenateMemberNames) {
    EXPECT_EQ(PrefKeys::coinCountKey(eCryptoCurrency::Shiba), "ShibacoinCount");
    EXPECT_EQ(PrefKeys::coinCountKey(eCryptoCurrency::Etherium), "EtheriumcoinCount");
    EXPECT_EQ(PrefKeys::numberOfCoinsKey(eSexPosition::Position3), "numberOfCoinsPosition3");
    EXPECT_EQ(PrefKeys::numberOfCoinsKey(eSexPosition::Position16), "numberOfCoinsPosition16");
    EXPECT_EQ(PrefKeys::collectedRewardKey(2, eCryptoCurrency::Dogecoin), "hasCollectedReward2StarDogecoin");
    EXPECT_EQ(PrefKeys::collectedRewardKey(3, eCryptoCurrency::Bitcoin), "hasCollectedReward3StarBitcoin");
    // The numbered lookups must return the same keys as the named constants.
    EXPECT_EQ(PrefKeys::highEarningsKey(2), PrefKeys::highEarnings2);
    EXPECT_EQ(PrefKeys::highEarningsSymbolKey(1), PrefKeys::highEarnings1Symbol);
    EXPECT_EQ(PrefKeys::highEarningsSymbolsWonKey(3), PrefKeys::highEarnings3SymbolsWon);
}

TEST(PrefKeys, FixedSpellings) {
    // Odd spellings and casing are part of existing saves.
    EXPECT_EQ(PrefKeys::lastSpinFullNotificationSentId, "lastSpinFullNotificationSentId");
    EXPECT_EQ(PrefKeys::lastSpinFullNotificationSentIdDefault, -1);
    EXPECT_EQ(PrefKeys::coinProgressionIndex, "coinProgressionIndex");
    EXPECT_EQ(PrefKeys::lastTimeGotExtraMana, "lastTimeGotExtraMana");
    EXPECT_EQ(PrefKeys::bestCoinWinningsCoin, "bestCoinWinningsCoin");
    EXPECT_EQ(PrefKeys::boughtWelcomePackage, "boughtWelcomePackage");
    // Flags are saved as this text: the star reward test reads "true" back from its collected key
    // as a string.
    EXPECT_EQ(PrefKeys::kTrue, "true");
}

} // namespace
} // namespace glim
