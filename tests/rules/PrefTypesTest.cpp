/*
 * Looks up a table of preference keys through PrefTypes::of and compares the answer with the
 * expected type, or with no type for a key that must not be recognised.
 */
#include "rules/PrefTypes.h"

#include <gtest/gtest.h>

namespace glim {
namespace {

TEST(PrefTypes, FixedAndComposedKeysHaveTheirTypes) {
    // An empty optional means the key is unknown. Matching is exact: "coins" is an Int but "Coins"
    // has no type, and position 16 is accepted while 17 is not.
    const std::pair<const char*, std::optional<PrefType>> cases[] = {
        {"coins", PrefType::Int},
        {"lastSpinFullNotificationSentId", PrefType::Int},
        {"hasInited", PrefType::Flag},
        {"boughtWelcomePackage", PrefType::Flag},
        {"challengeDay", PrefType::String},
        {"lastTimeGotWheel", PrefType::Date},
        {"startingDate", PrefType::Date},
        {"BitcoincoinCount", PrefType::Int},
        {"ShibacoinCount", PrefType::Int},
        {"EtheriumcoinCount", PrefType::Int},
        {"hasCollectedReward1StarBitcoin", PrefType::Flag},
        {"hasCollectedReward3StarShiba", PrefType::Flag},
        {"numberOfCoinsPosition1", PrefType::Int},
        {"numberOfCoinsPosition16", PrefType::Int},
        {"highEarnings3SymbolsWon", PrefType::Int},
        // Not keys of the game: misspelt, out of range, or another program's.
        {"EthereumcoinCount", std::nullopt},
        {"hasCollectedReward4StarShiba", std::nullopt},
        {"numberOfCoinsPosition17", std::nullopt},
        {"highEarnings4", std::nullopt},
        {"Coins", std::nullopt},
        {"", std::nullopt},
    };
    // EXPECT_EQ carries on after a mismatch, so the printed key tells which rows failed.
    for (const auto& [key, type] : cases) EXPECT_EQ(PrefTypes::of(key), type) << key;
}

} // namespace
} // namespace glim
