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
