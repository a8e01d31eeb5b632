/*
 * Writes the header of a replay and reads it back: the seed, settings and house ad timings a game
 * must start with to run the same way again. replayHeader() and replayStartFrom() are two halves
 * of one format, so a key added, renamed or retyped in one needs the same change in the other.
 * Command-line flags are recorded with this machine's paths blanked out first.
 */
#include "app/ReplayHeader.h"

#include <array>
#include <string_view>

#include "app/Version.h"
#include "replay/ReplayFormat.h"

namespace glim {

namespace {

// The options whose value is a file or a folder of this machine.
constexpr std::array<std::string_view, 7> kPathOptions{"--data-dir", "--settings", "--assets", "--screenshot",
                                                        "--frame-stats", "--record", "--replay"};

// Matches the whole name, so the caller must cut off any "=value" before asking.
bool isPathOption(std::string_view arg) {
    for (auto option : kPathOptions)
        if (arg == option) return true;
    return false;
}

} // namespace

// Starts at 1 to skip the program name. "--headless --data-dir /tmp/a --record=b" becomes
// "--headless", "--data-dir", "PATH", "--record=PATH".
std::vector<std::string> flagsWithoutPaths(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto eq = arg.find('=');
        if (eq != std::string_view::npos && isPathOption(arg.substr(0, eq))) {
            out.push_back(std::string(arg.substr(0, eq)) + "=PATH");
            continue;
        }
        out.emplace_back(arg);
        // The argument after a path option is taken as its value whatever it looks like, and
        // skipped so that it is not recorded. A path option that comes last gets no PATH.
        if (isPathOption(arg) && i + 1 < argc) {
            out.emplace_back("PATH");
            ++i;
        }
    }
    return out;
}

nlohmann::json replayHeader(const ReplayStart& start, const std::vector<std::string>& flags, bool window) {
    const MainScreenSettings& s = start.settings;
    const HouseAdsOptions& ads = start.houseAds;
    // The magic key doubles as the format number. "window" and "flags" are recorded but not read
    // by replayStartFrom().
    return {{replay::kMagic, replay::kFormatVersion},
            {"game", kVersion},
            {"seed", start.seed},
            {"window", window},
            {"flags", flags},
            {"settings",
             {{"cheatMode", s.cheatMode},
              {"noAds", s.noAds},
              {"timeServerUrl", s.timeServerUrl},
              {"adAppId", s.adAppId},
              {"interstitialUnitId", s.interstitialUnitId},
              {"wheelInterstitialUnitId", s.wheelInterstitialUnitId},
              {"rewardedVideoUnitId", s.rewardedVideoUnitId},
              {"storePageLink", s.storePageLink},
              {"storeWebLink", s.storeWebLink}}},
            {"houseAds",
             {{"loadSeconds", ads.loadSeconds},
              {"failToLoad", ads.failToLoad},
              {"closeAfterSeconds", ads.closeAfterSeconds},
              {"videoSeconds", ads.videoSeconds}}}};
}

// at() throws on a missing key and get() on a wrong type; the catch below turns both into an error
// result, so a damaged header yields no half-filled start.
Result<ReplayStart> replayStartFrom(const nlohmann::json& header) {
    try {
        if (!header.is_object() || !header.contains(replay::kMagic)) return fail("not a Glimmerhold replay");
        const int format = header.at(replay::kMagic).get<int>();
        // Checked before the other fields, so a header of another format is refused by its number
        // and not as malformed.
        if (format != replay::kFormatVersion)
            return fail("a replay of format " + std::to_string(format) + "; this game reads format " +
                        std::to_string(replay::kFormatVersion));
        ReplayStart start;
        start.gameVersion = header.at("game").get<std::string>();
        // Read as an integer, not through a double, so seeds above 2^53 keep all their digits.
        start.seed = header.at("seed").get<std::uint64_t>();
        const auto& s = header.at("settings");
        MainScreenSettings& out = start.settings;
        out.cheatMode = s.at("cheatMode").get<bool>();
        out.noAds = s.at("noAds").get<bool>();
        out.timeServerUrl = s.at("timeServerUrl").get<std::string>();
        out.adAppId = s.at("adAppId").get<std::string>();
        out.interstitialUnitId = s.at("interstitialUnitId").get<std::string>();
        out.wheelInterstitialUnitId = s.at("wheelInterstitialUnitId").get<std::string>();
        out.rewardedVideoUnitId = s.at("rewardedVideoUnitId").get<std::string>();
        out.storePageLink = s.at("storePageLink").get<std::string>();
        out.storeWebLink = s.at("storeWebLink").get<std::string>();
        const auto& ads = header.at("houseAds");
        start.houseAds.loadSeconds = ads.at("loadSeconds").get<float>();
        start.houseAds.failToLoad = ads.at("failToLoad").get<bool>();
        start.houseAds.closeAfterSeconds = ads.at("closeAfterSeconds").get<float>();
        start.houseAds.videoSeconds = ads.at("videoSeconds").get<float>();
        // The ranges the command line allows.
        const auto within = [](float v, float low, float high) { return v >= low && v <= high; };
        // Both ends are allowed: a load time of 0 or 60 passes, while a video of 0.5 seconds is
        // refused because its range starts at 1.
        if (!within(start.houseAds.loadSeconds, 0.0f, 60.0f) || !within(start.houseAds.closeAfterSeconds, 0.0f, 60.0f) ||
            !within(start.houseAds.videoSeconds, 1.0f, 60.0f))
            return fail("the replay's header has house ad timings out of range");
        return start;
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("the replay's header is malformed: ") + e.what());
    }
}

} // namespace glim
