// What the settings screen writes: one value changed in place in the settings file, everything
// else as the player wrote it, and the file still read back as before.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/FilePlayerSettings.h"
#include "app/Settings.h"
#include "app/SettingsWriter.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(SettingsWriter, ReplacesTheKeysLineOrAddsOneBeforeTheFirstTable) {
    const struct {
        const char* what;
        const char* before;  // nullptr: no file yet
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"no file", nullptr, "volume", "0.8", "volume = 0.8\n"},
        {"in place, comments kept", "# mine\nvolume = 1 # loud\ncheatMode = true\n", "volume", "0.3",
         "# mine\nvolume = 0.3\ncheatMode = true\n"},
        {"new key before the tables", "noAds = true\n[window]\nwidth = 720\n", "notifications", "false",
         "noAds = true\nnotifications = false\n[window]\nwidth = 720\n"},
        {"a table's own key is not the top one", "[ads]\nvolume = 2\n", "volume", "0.5",
         "volume = 0.5\n[ads]\nvolume = 2\n"},
        {"a longer key is another key", "volumeMax = 1\n", "volume", "0", "volumeMax = 1\nvolume = 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::TempFolder folder;
        const fs::path file = folder / "config" / "settings.toml";
        if (c.before) {
            fs::create_directories(file.parent_path());
            std::ofstream(file) << c.before;
        }
        ASSERT_TRUE(writeSetting(file, c.key, c.value));
        EXPECT_EQ(contents(file), c.after);
        EXPECT_FALSE(fs::exists(fs::path(file.string() + ".new")));
    }
}

TEST(SettingsWriter, RefusesWhatIsNotARegularFileAndTouchesNothing) {
    const testing::TempFolder folder;
    const fs::path directory = folder / "settings.toml";
    fs::create_directories(directory);
    const fs::path fifo = folder / "fifo.toml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& file : {directory, fifo}) {
        const Result<void> written = writeSetting(file, "volume", "0.5");
        ASSERT_FALSE(written);
        EXPECT_NE(written.error().find("not a settings file"), std::string::npos) << written.error();
    }
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// The screen's two settings land in the file and are read back at the next start; the rest of
// the file still applies.
TEST(FilePlayerSettings, WhatTheScreenSetsIsReadAtTheNextStart) {
    const testing::TempFolder folder;
    const fs::path file = folder / "settings.toml";
    std::ofstream(file) << "cheatMode = true\nvolume = 1\n[window]\nwidth = 720\n";
    bool heard = true;
    FilePlayerSettings settings(file, 1.0f, true, [&heard](bool on) { heard = on; });
    ASSERT_TRUE(settings.setVolume(0.7f));
    ASSERT_TRUE(settings.setNotificationsOn(false));
    EXPECT_FALSE(heard);
    EXPECT_FLOAT_EQ(settings.volume(), 0.7f);
    EXPECT_FALSE(settings.notificationsOn());

    const SettingsFile loaded = loadSettings(file);
    EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
    EXPECT_FLOAT_EQ(*loaded.settings.volume, 0.7f);
    EXPECT_EQ(loaded.settings.notifications, false);
    EXPECT_EQ(loaded.settings.cheatMode, true);
    EXPECT_EQ(loaded.settings.width, 720);

    // A file that cannot be written: the run keeps the value and the failure is told.
    FilePlayerSettings unsaved(folder.path(), 1.0f, true);
    const Result<void> written = unsaved.setVolume(0.25f);
    EXPECT_FALSE(written);
    EXPECT_FLOAT_EQ(unsaved.volume(), 0.25f);
}

} // namespace
} // namespace glim
