#pragma once
// The player's settings file, $XDG_CONFIG_HOME/glimmerhold/settings.toml (else
// ~/.config/glimmerhold/settings.toml). Flags on the command line win over it.
//
//   cheatMode = false      # the developer panel's button
//   noAds = false          # no interstitial ads
//   volume = 0.8           # 0 to 1; the settings screen writes it
//   notifications = true   # the game's notifications; the settings screen writes it
//   timeServer = "http://127.0.0.1:8787/"   # the game clock's server, http or https
//   storeLink = "market://details?id=com.glimmerhold.gamble"   # what "Rate now" opens
//   shareLink = "https://play.google.com/store/apps/details?id=com.glimmerhold.gamble"
//   [window]
//   width = 540
//   height = 960
//   [ads]                  # the desktop's house ads and the ids the ad manager asks for
//   appId = "..."          # also interstitialUnit, wheelInterstitialUnit, rewardedVideoUnit
//   loadSeconds = 2        # how long an ad takes to load, 0 to 60
//   failToLoad = false     # every ad fails to load
//   videoSeconds = 5       # length of a rewarded video, 1 to 60
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowLoop.h"
#include "common/Result.h"
#include "backends/desktop/HouseAdsSdk.h"
#include "scene/MainScreen.h"

namespace glim {

struct Settings {
    std::optional<bool> cheatMode;
    std::optional<bool> noAds;
    std::optional<float> volume;
    std::optional<bool> notifications;
    std::optional<std::string> timeServer;
    std::optional<std::string> storeLink;
    std::optional<std::string> shareLink;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<std::string> adAppId;
    std::optional<std::string> interstitialUnitId;
    std::optional<std::string> wheelInterstitialUnitId;
    std::optional<std::string> rewardedVideoUnitId;
    std::optional<float> adLoadSeconds;
    std::optional<bool> adsFailToLoad;
    std::optional<float> adVideoSeconds;
};

struct SettingsFile {
    Settings settings;
    // One line for each thing not used and why, naming the file and the key; empty when all was
    // well.
    std::vector<std::string> warnings;
};

[[nodiscard]] std::filesystem::path defaultSettingsFile();
// The whole of a regular file of at most 1 MiB, or why it was not read; a FIFO or a device is
// never opened.
[[nodiscard]] Result<std::string> readRegularFile(const std::filesystem::path& file);
// Starts with http:// or https:// and has something after it; the client checks the rest.
[[nodiscard]] bool isHttpUrl(std::string_view text);
// A missing file sets nothing; it is a warning only when the file was named (on the command
// line). Anything but a regular file (a folder, a FIFO, a device) is refused unopened. A file
// that does not parse is left out whole; an unknown key, or a value of the wrong type or out of
// range, is left out alone and the rest still applies.
[[nodiscard]] SettingsFile loadSettings(const std::filesystem::path& file, bool named = false);

// What the program runs with: the command line's values, over the file's, over the defaults.
struct ProgramSettings {
    MainScreenSettings screen;
    WindowSettings window;
    HouseAdsOptions houseAds;
    float volume = 1.0f;
    bool notifications = true;
};

// Whether the command line gave a flag ("--volume").
using FlagGiven = std::function<bool(std::string_view flag)>;
// Takes from the file every setting whose flag the command line did not give.
void applySettingsFile(const Settings& file, const FlagGiven& given, ProgramSettings& program);

} // namespace glim
