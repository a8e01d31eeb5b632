// The settings file: values taken; bad ones, unknown keys and files that are not files warned
// about by name and left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Settings.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// Writes small TOML texts to a temporary file, loads them with loadSettings and checks the two
// halves of the result: the optional settings that were taken and the warnings for what was left
// out. An empty optional means the file gave no usable value, which is what lets
// applySettingsFile, tested last, tell a missing setting from one set to false. The fixture reuses
// one path, so a later write in the same test replaces the earlier text.
class SettingsTest : public ::testing::Test {
protected:
    fs::path write(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on file
        // before the path is returned to a caller that loads it. Opening also empties the file
        // first.
        std::ofstream(file_) << text;
        return file_;
    }
    // One warning per line, for failure messages and for searching all of them at once.
    static std::string joined(const SettingsFile& loaded) {
        std::string all;
        for (const auto& w : loaded.warnings) all += w + "\n";
        return all;
    }
    testing::TempFolder folder_;
    // Built from folder_, so it has to be declared after it: members are initialised in the order
    // of declaration.
    fs::path file_ = folder_ / "settings.toml";
};

TEST_F(SettingsTest, ReadsEveryValue) {
    const SettingsFile loaded =
        loadSettings(write("cheatMode = true\nnoAds = false\nvolume = 0.25\n[window]\nwidth = 720\nheight = 1280\n"));
    EXPECT_TRUE(loaded.warnings.empty()) << joined(loaded);
    EXPECT_EQ(loaded.settings.cheatMode, true);
    // Comparing the optional itself with false fails when it is empty, so this proves the key was
    // read and not merely absent.
    EXPECT_EQ(loaded.settings.noAds, false);
    EXPECT_FLOAT_EQ(*loaded.settings.volume, 0.25f);
    EXPECT_EQ(loaded.settings.width, 720);
    EXPECT_EQ(loaded.settings.height, 1280);

    const SettingsFile links = loadSettings(
        write("storeLink = \"market://details?id=a.b\"\nshareLink = \"https://example.org/store/apps/details?id=a.b\"\n"));
    EXPECT_TRUE(links.warnings.empty()) << joined(links);
    EXPECT_EQ(links.settings.storeLink, "market://details?id=a.b");
    EXPECT_EQ(links.settings.shareLink, "https://example.org/store/apps/details?id=a.b");
}

TEST_F(SettingsTest, EachBadValueOrUnknownKeyIsWarnedAboutByNameAndLeftOut) {
    struct Case {
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {"cheatMode = 1\n", "cheatMode must be true or false, not 1"},
        {"noAds = 7\n", "noAds must be true or false, not 7"},
        {"cheatMode = \"yes\"\n", "cheatMode must be true or false, not 'yes'"},
        {"cheatMode = { on = true }\n", "cheatMode must be true or false, not a table"},
        {"[noAds]\nreally = true\n", "noAds must be true or false, not a table"},
        {"volume = 3\n", "volume must be a number from 0 to 1, not 3"},
        {"volume = nan\n", "volume must be a number from 0 to 1"},
        {"volume = true\n", "volume must be a number from 0 to 1, not true"},
        {"window = 3\n", "window must be a table ([window]), not 3"},
        {"[window]\nwidth = 10\n", "window.width must be a whole number from 180 to 8192, not 10"},
        {"[window]\nheight = 960.0\n", "window.height must be a whole number from 320 to 8192, not 960.0"},
        {"cheatmode = true\n", "unknown key cheatmode"},
        {"[window]\nhight = 960\n", "unknown key window.hight"},
        {"storeLink = \"file:///etc/passwd\"\n", "storeLink must be an http://, https:// or market:// link"},
        {"storeLink = \"https://a b\"\n", "storeLink must be an http://, https:// or market:// link"},
        {"shareLink = \"market://details?id=x\"\n", "shareLink must be an http:// or https:// link"},
    };
    for (const Case& c : cases) {
        const SettingsFile loaded = loadSettings(write(c.text));
        ASSERT_EQ(loaded.warnings.size(), 1u) << c.text << joined(loaded);
        // rfind from position 0 matches at the start or not at all. The expected words may
        // therefore be shorter than the warning, as in the nan case, which leaves open how the
        // value is printed.
        EXPECT_EQ(loaded.warnings[0].rfind(file_.string() + ": " + c.warning, 0), 0u) << loaded.warnings[0];
        // These test whether the optionals hold anything, so a setting wrongly stored as false
        // would be caught too.
        EXPECT_FALSE(loaded.settings.cheatMode || loaded.settings.noAds || loaded.settings.volume ||
                     loaded.settings.width || loaded.settings.height || loaded.settings.storeLink ||
                     loaded.settings.shareLink)
            << c.text;
    }
}

TEST_F(SettingsTest, TheRestStillAppliesBesideABadValue) {
    // Two values are bad, the number 7 for a switch and the width 10, and each has a good
    // neighbour, noAds and height, that must survive. Height shares the table with the bad width,
    // so one bad entry does not drop its table.
    const SettingsFile loaded = loadSettings(write("cheatMode = 7\nnoAds = true\n[window]\nwidth = 10\nheight = 960\n"));
    EXPECT_EQ(loaded.warnings.size(), 2u) << joined(loaded);
    EXPECT_FALSE(loaded.settings.cheatMode);
    EXPECT_EQ(loaded.settings.noAds, true);
    EXPECT_FALSE(loaded.settings.width);
    EXPECT_EQ(loaded.settings.height, 960);
}

TEST_F(SettingsTest, AFileThatDoesNotParseNamesWhereAndSetsNothing) {
    const SettingsFile loaded = loadSettings(write("volume = 0.5\nthis is not toml\n"));
    EXPECT_FALSE(loaded.settings.volume);
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_EQ(loaded.warnings[0].rfind(file_.string() + ":2:", 0), 0u) << loaded.warnings[0];
}

TEST_F(SettingsTest, AMissingFileIsAWarningOnlyWhenItWasNamed) {
    const fs::path missing = folder_ / "no-such-settings.toml";
    // Without the second argument the path counts as a default place to look, where having no file
    // is normal.
    EXPECT_TRUE(loadSettings(missing).warnings.empty());
    const SettingsFile named = loadSettings(missing, true);
    ASSERT_EQ(named.warnings.size(), 1u);
    EXPECT_EQ(named.warnings[0], missing.string() + " does not exist; no settings read from it");
}

// A FIFO would block start-up until someone writes to it; a device or a folder is no file.
TEST_F(SettingsTest, WhatIsNotARegularFileIsRefusedUnopened) {
    // The FIFO is made at file_, which no write has created in this test; mkfifo fails on a path
    // that exists.
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    const struct {
        fs::path path;
        const char* kind;
    } cases[] = {{file_, "a FIFO"}, {"/dev/null", "a device"}, {folder_.path(), "a folder"}};
    for (const auto& c : cases) {
        // Passing true marks the path as named, as for a missing file; here the single warning
        // must give the kind found.
        const SettingsFile loaded = loadSettings(c.path, true);
        ASSERT_EQ(loaded.warnings.size(), 1u) << c.path;
        EXPECT_EQ(loaded.warnings[0], c.path.string() + " is " + c.kind + ", not a settings file; no settings read from it");
    }
}

TEST_F(SettingsTest, TheAdsTableTakesIdsAndTimesAndRefusesBadOnes) {
    const SettingsFile good = loadSettings(write(
        "[ads]\nappId = \"app-1\"\ninterstitialUnit = \"i-1\"\nwheelInterstitialUnit = \"w-1\"\n"
        "rewardedVideoUnit = \"r-1\"\nloadSeconds = 0.5\nfailToLoad = true\nvideoSeconds = 10\n"));
    EXPECT_TRUE(good.warnings.empty()) << joined(good);
    EXPECT_EQ(good.settings.adAppId, "app-1");
    EXPECT_EQ(good.settings.interstitialUnitId, "i-1");
    EXPECT_EQ(good.settings.wheelInterstitialUnitId, "w-1");
    EXPECT_EQ(good.settings.rewardedVideoUnitId, "r-1");
    EXPECT_FLOAT_EQ(*good.settings.adLoadSeconds, 0.5f);
    EXPECT_EQ(good.settings.adsFailToLoad, true);
    EXPECT_FLOAT_EQ(*good.settings.adVideoSeconds, 10.0f);

    // The doubled backslash reaches TOML as the escape \n, so the file parses and it is the value
    // that spans two lines. An empty unit, a negative load time and a zero video length are
    // refused as well, while the valid rewardedVideoUnit after them is still taken.
    const SettingsFile bad = loadSettings(write(
        "[ads]\nappId = \"two\\nlines\"\ninterstitialUnit = \"\"\nloadSeconds = -1\nvideoSeconds = 0\n"
        "failToLoad = 1\nrewardedVideoUnit = \"r-2\"\n"));
    for (const char* key : {"ads.appId", "ads.interstitialUnit", "ads.loadSeconds", "ads.videoSeconds", "ads.failToLoad"})
        EXPECT_NE(joined(bad).find(key), std::string::npos) << key << " in " << joined(bad);
    EXPECT_FALSE(bad.settings.adAppId);
    EXPECT_FALSE(bad.settings.adLoadSeconds);
    EXPECT_EQ(bad.settings.rewardedVideoUnitId, "r-2");
}

// Three sources meet here: flags win over the file, and the file wins over the built-in defaults.
// program already holds the flags' values when applySettingsFile runs, and the callback tells it
// which flags were given, so that it leaves those fields alone.
TEST(ProgramSettings, TheFileFillsInWhatTheCommandLineLeftOut) {
    Settings file;
    file.cheatMode = true;
    file.noAds = true;
    file.volume = 0.25f;
    file.timeServer = "http://file/";
    file.width = 720;
    file.height = 1280;
    file.adLoadSeconds = 9.0f;
    file.adsFailToLoad = true;
    file.storeLink = "market://details?id=a.b";
    file.adAppId = "app";
    file.rewardedVideoUnitId = "video";
    // The command line gave these three; the file names no share link, video length or units.
    const std::set<std::string, std::less<>> given = {"--volume", "--time-server", "--height"};
    ProgramSettings program;
    // These three values match the flags in given and differ from the file's, so an overwrite
    // would show: volume would become 0.25 and height 1280.
    program.volume = 0.5f;
    program.screen.timeServerUrl = "http://flag/";
    program.window.height = 960;
    applySettingsFile(file, [&](std::string_view flag) { return given.contains(flag); }, program);

    EXPECT_FLOAT_EQ(program.volume, 0.5f);
    EXPECT_EQ(program.screen.timeServerUrl, "http://flag/");
    EXPECT_EQ(program.window.height, 960);
    EXPECT_TRUE(program.screen.cheatMode);
    EXPECT_TRUE(program.screen.noAds);
    EXPECT_EQ(program.window.width, 720);
    EXPECT_FLOAT_EQ(program.houseAds.loadSeconds, 9.0f);
    EXPECT_TRUE(program.houseAds.failToLoad);
    // The names differ between the two structs: the file's storeLink fills storePageLink.
    EXPECT_EQ(program.screen.storePageLink, "market://details?id=a.b");
    EXPECT_EQ(program.screen.adAppId, "app");
    EXPECT_EQ(program.screen.rewardedVideoUnitId, "video");
    // Settings that neither source gives are compared with a newly built ProgramSettings, so the
    // test holds when a default changes.
    const ProgramSettings defaults;
    EXPECT_FLOAT_EQ(program.houseAds.videoSeconds, defaults.houseAds.videoSeconds);
    EXPECT_EQ(program.screen.storeWebLink, defaults.screen.storeWebLink);
    EXPECT_EQ(program.screen.interstitialUnitId, defaults.screen.interstitialUnitId);
}

} // namespace
} // namespace glim
