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

} // namespace
} // namespace glim
