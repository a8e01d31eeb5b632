// The settings file: values taken, bad ones reported and left out, a broken file named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/Settings.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    fs::path write(const std::string& text) {
        std::ofstream(file_) << text;
        return file_;
    }
    void TearDown() override { fs::remove(file_); }
    fs::path file_ = fs::temp_directory_path() / ("glim-settings-" + std::to_string(::getpid()) + ".toml");
};

TEST_F(SettingsTest, AMissingFileSetsNothing) {
    const SettingsFile loaded = loadSettings(fs::temp_directory_path() / "no-such-glimmerhold-settings.toml");
    EXPECT_TRUE(loaded.problem.empty());
    EXPECT_FALSE(loaded.settings.cheatMode);
    EXPECT_FALSE(loaded.settings.volume);
}

TEST_F(SettingsTest, ReadsEveryValue) {
    const SettingsFile loaded =
        loadSettings(write("cheatMode = true\nnoAds = false\nvolume = 0.25\n[window]\nwidth = 720\nheight = 1280\n"));
    EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
    EXPECT_EQ(loaded.settings.cheatMode, true);
    EXPECT_EQ(loaded.settings.noAds, false);
    EXPECT_FLOAT_EQ(*loaded.settings.volume, 0.25f);
    EXPECT_EQ(loaded.settings.width, 720);
    EXPECT_EQ(loaded.settings.height, 1280);
}

TEST_F(SettingsTest, BadValuesAreReportedAndLeftOutTheRestApplies) {
    const SettingsFile loaded =
        loadSettings(write("cheatMode = \"yes\"\nnoAds = true\nvolume = 3\n[window]\nwidth = 10\nheight = 960\n"));
    EXPECT_FALSE(loaded.settings.cheatMode);
    EXPECT_EQ(loaded.settings.noAds, true);
    EXPECT_FALSE(loaded.settings.volume);
    EXPECT_FALSE(loaded.settings.width);
    EXPECT_EQ(loaded.settings.height, 960);
    for (const char* part : {"cheatMode", "volume", "window.width"})
        EXPECT_NE(loaded.problem.find(part), std::string::npos) << loaded.problem;
}

TEST_F(SettingsTest, AFileThatDoesNotParseNamesWhere) {
    const SettingsFile loaded = loadSettings(write("volume = 0.5\nthis is not toml\n"));
    EXPECT_FALSE(loaded.settings.volume);
    EXPECT_NE(loaded.problem.find(file_.string() + ":2:"), std::string::npos) << loaded.problem;
}

TEST_F(SettingsTest, TheAdsTableTakesIdsAndTimesAndRefusesBadOnes) {
    const SettingsFile good = loadSettings(write(
        "[ads]\nappId = \"app-1\"\ninterstitialUnit = \"i-1\"\nwheelInterstitialUnit = \"w-1\"\n"
        "rewardedVideoUnit = \"r-1\"\nloadSeconds = 0.5\nfailToLoad = true\nvideoSeconds = 10\n"));
    EXPECT_TRUE(good.problem.empty()) << good.problem;
    EXPECT_EQ(good.settings.adAppId, "app-1");
    EXPECT_EQ(good.settings.interstitialUnitId, "i-1");
    EXPECT_EQ(good.settings.wheelInterstitialUnitId, "w-1");
    EXPECT_EQ(good.settings.rewardedVideoUnitId, "r-1");
    EXPECT_FLOAT_EQ(*good.settings.adLoadSeconds, 0.5f);
    EXPECT_EQ(good.settings.adsFailToLoad, true);
    EXPECT_FLOAT_EQ(*good.settings.adVideoSeconds, 10.0f);

    const SettingsFile bad = loadSettings(write(
        "[ads]\nappId = \"two\\nlines\"\ninterstitialUnit = \"\"\nloadSeconds = -1\nvideoSeconds = 0\n"
        "failToLoad = 1\nrewardedVideoUnit = \"r-2\"\n"));
    for (const char* key : {"ads.appId", "ads.interstitialUnit", "ads.loadSeconds", "ads.videoSeconds", "ads.failToLoad"})
        EXPECT_NE(bad.problem.find(key), std::string::npos) << key << " in " << bad.problem;
    EXPECT_FALSE(bad.settings.adAppId);
    EXPECT_FALSE(bad.settings.adLoadSeconds);
    EXPECT_EQ(bad.settings.rewardedVideoUnitId, "r-2");
}

} // namespace
} // namespace glim
