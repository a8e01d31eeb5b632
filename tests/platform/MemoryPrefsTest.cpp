#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/MemoryPrefs.h"

namespace glim {
namespace {

using ::testing::ElementsAre;

TEST(MemoryPrefs, MissingKeysAndKeysOfTheOtherTypeReadAsTheDefault) {
    MemoryPrefs prefs;
    EXPECT_EQ(prefs.getInt("coins", 250), 250);
    EXPECT_EQ(prefs.getString("lastDate", "none"), "none");
    EXPECT_EQ(prefs.find("coins"), std::nullopt);
    prefs.setString("coins", "many");
    EXPECT_EQ(prefs.getInt("coins", 7), 7);
    prefs.setInt("lastDate", 3);
    EXPECT_EQ(prefs.getString("lastDate", "none"), "none");
}

TEST(MemoryPrefs, AWriteReplacesTheValueAndItsType) {
    MemoryPrefs prefs;
    prefs.setInt("spins", 1);
    prefs.setInt("spins", -2147483647 - 1);
    EXPECT_EQ(prefs.getInt("spins"), -2147483647 - 1);
    prefs.setString("spins", "true");
    EXPECT_EQ(prefs.find("spins"), (PrefValue{std::string("true")}));
    prefs.setString("", "");
    EXPECT_THAT(prefs.keys(), ElementsAre("", "spins"));
    EXPECT_TRUE(prefs.flush().ok());
}

// A known key finds its entry through a slot; what was written under the text, before or after,
// must be what it reads, in this store and in a second one.
TEST(MemoryPrefs, AKnownKeyReadsWhatItsTextWroteAndTheOtherWayRound) {
    static constinit const PrefKey coins{"coins"};
    static constinit const PrefKey day{"day"};
    MemoryPrefs prefs;
    EXPECT_EQ(prefs.getInt(coins, 5), 5);
    EXPECT_EQ(prefs.getString(day, "none"), "none");
    // Missing when first looked for; the store grows under the text.
    prefs.setInt("coins", 10);
    prefs.setString("day", "Monday");
    EXPECT_EQ(prefs.getInt(coins), 10);
    EXPECT_EQ(prefs.getString(day), "Monday");
    prefs.setInt(coins, 11);
    prefs.setString(day, "Tuesday");
    EXPECT_EQ(prefs.getInt("coins"), 11);
    EXPECT_EQ(prefs.getString("day"), "Tuesday");
    // The other type reads as the default, through the slot too.
    prefs.setString(coins, "many");
    EXPECT_EQ(prefs.getInt(coins, 3), 3);
    EXPECT_EQ(prefs.getString(coins), "many");

    MemoryPrefs other;
    EXPECT_EQ(other.getInt(coins, 7), 7);
    other.setInt(coins, 8);
    EXPECT_EQ(other.getInt("coins"), 8);
    EXPECT_EQ(prefs.getString(coins), "many");

    // A store loaded anew drops the entries its slots pointed at.
    prefs.assign({{"coins", PrefValue{42}}});
    EXPECT_EQ(prefs.getInt(coins), 42);
    EXPECT_EQ(prefs.getString(day, "gone"), "gone");
    // A copy of a key shares its slot.
    const PrefKey copy = coins;
    EXPECT_EQ(copy.slot(), coins.slot());
    EXPECT_EQ(prefs.getInt(copy), 42);
}

} // namespace
} // namespace glim
