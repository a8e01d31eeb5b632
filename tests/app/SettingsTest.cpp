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

} // namespace
} // namespace glim
