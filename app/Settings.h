#pragma once
// The player's settings file, $XDG_CONFIG_HOME/glimmerhold/settings.toml (else
// ~/.config/glimmerhold/settings.toml). Flags on the command line win over it.
//
//   cheatMode = false      # the developer panel's button
//   noAds = false          # no interstitial ads
//   volume = 0.8           # 0 to 1
//   [window]
//   width = 540
//   height = 960
//   [ads]                  # the desktop's house ads and the ids the ad manager asks for
//   appId = "..."          # also interstitialUnit, wheelInterstitialUnit, rewardedVideoUnit
//   loadSeconds = 2        # how long an ad takes to load, 0 to 60
//   failToLoad = false     # every ad fails to load
//   videoSeconds = 5       # length of a rewarded video, 1 to 60
#include <filesystem>
#include <optional>
#include <string>

namespace glim {

struct Settings {
    std::optional<bool> cheatMode;
    std::optional<bool> noAds;
    std::optional<float> volume;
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
    // Why the file, or a value in it, was not used; empty when all was well.
    std::string problem;
};

[[nodiscard]] std::filesystem::path defaultSettingsFile();
// A missing file is no problem: nothing is set. A file that does not parse, or a value of the
// wrong type or out of range, is reported and left out; the rest still applies.
[[nodiscard]] SettingsFile loadSettings(const std::filesystem::path& file);

} // namespace glim
