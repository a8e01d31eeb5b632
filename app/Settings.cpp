#include "app/Settings.h"

#include "app/DataFolder.h"

#include <system_error>

#include <toml++/toml.h>

namespace glim {

namespace {

void note(std::string& problem, const std::string& what) {
    if (!problem.empty()) problem += "; ";
    problem += what;
}

} // namespace

std::filesystem::path defaultSettingsFile() {
    const auto folder = xdgGameFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? folder : folder / "settings.toml";
}

SettingsFile loadSettings(const std::filesystem::path& file) {
    SettingsFile loaded;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return loaded;

    toml::table table;
    try {
        table = toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
        const auto& where = error.source().begin;
        loaded.problem = file.string() + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
                         std::string(error.description());
        return loaded;
    }

    Settings& s = loaded.settings;
    auto flag = [&](std::string_view key, std::optional<bool>& into) {
        const auto node = table[key];
        if (!node) return;
        if (auto value = node.value<bool>()) into = *value;
        else note(loaded.problem, std::string(key) + " must be true or false");
    };
    flag("cheatMode", s.cheatMode);
    flag("noAds", s.noAds);
    if (const auto node = table["volume"]) {
        const auto value = node.value<double>();
        if (value && *value >= 0.0 && *value <= 1.0) s.volume = static_cast<float>(*value);
        else note(loaded.problem, "volume must be a number from 0 to 1");
    }
    auto size = [&](std::string_view key, int low, int high, std::optional<int>& into) {
        const auto node = table["window"][key];
        if (!node) return;
        const auto value = node.value<std::int64_t>();
        if (value && *value >= low && *value <= high) into = static_cast<int>(*value);
        else note(loaded.problem, "window." + std::string(key) + " must be a whole number from " +
                                      std::to_string(low) + " to " + std::to_string(high));
    };
    size("width", 180, 8192, s.width);
    size("height", 320, 8192, s.height);
    auto adText = [&](std::string_view key, std::optional<std::string>& into) {
        const auto node = table["ads"][key];
        if (!node) return;
        const auto value = node.value<std::string>();
        // Ids are shown in the ads listing: one printable line, and not so long as to flood it.
        const bool printable = value && !value->empty() && value->size() <= 200 &&
                               value->find_first_of("\r\n\t") == std::string::npos;
        if (printable) into = *value;
        else note(loaded.problem, "ads." + std::string(key) + " must be a text of one line, 1 to 200 characters");
    };
    adText("appId", s.adAppId);
    adText("interstitialUnit", s.interstitialUnitId);
    adText("wheelInterstitialUnit", s.wheelInterstitialUnitId);
    adText("rewardedVideoUnit", s.rewardedVideoUnitId);
    auto adSeconds = [&](std::string_view key, double low, double high, std::optional<float>& into) {
        const auto node = table["ads"][key];
        if (!node) return;
        const auto value = node.value<double>();
        if (value && *value >= low && *value <= high) into = static_cast<float>(*value);
        else note(loaded.problem, "ads." + std::string(key) + " must be a number from " + std::to_string(static_cast<int>(low)) +
                                      " to " + std::to_string(static_cast<int>(high)));
    };
    adSeconds("loadSeconds", 0.0, 60.0, s.adLoadSeconds);
    adSeconds("videoSeconds", 1.0, 60.0, s.adVideoSeconds);
    if (const auto node = table["ads"]["failToLoad"]) {
        // Strictly a boolean: toml++ would read 1 as true.
        if (const auto* value = node.as_boolean()) s.adsFailToLoad = value->get();
        else note(loaded.problem, "ads.failToLoad must be true or false");
    }
    if (!loaded.problem.empty()) loaded.problem = file.string() + ": " + loaded.problem;
    return loaded;
}

} // namespace glim
