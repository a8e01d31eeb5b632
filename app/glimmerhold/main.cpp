// glimmerhold: the game in a window. --headless runs it with no window, driven by automation
// commands on stdin; --automation reads them beside the window.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "automation/Automation.h"
#include "app/DataFolder.h"
#include "session/GameSession.h"
#include "app/LateAudio.h"
#include "app/Settings.h"
#include "app/HeadlessLoop.h"
#include "app/SpdlogSink.h"
#include "app/Version.h"
#include "app/WindowLoop.h"
#include "backends/curl/CurlHttpClient.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlClipboard.h"
#include "backends/desktop/DbusNotificationSender.h"
#include "backends/desktop/DesktopNotifications.h"
#include "backends/desktop/DesktopShare.h"
#include "backends/desktop/HouseAdsSdk.h"
#include "backends/desktop/JsonLinesAnalytics.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/SystemDeviceClock.h"
#include "platform/Log.h"
#include "rules/PrefTypes.h"

namespace {

// The save learns each key's type from the game's table, so SQLite stays out of the game.
std::optional<glim::SavedType> savedTypeOf(std::string_view key) {
    const auto type = glim::PrefTypes::of(key);
    if (!type) return std::nullopt;
    switch (*type) {
    case glim::PrefType::Int: return glim::SavedType::Int;
    case glim::PrefType::Flag: return glim::SavedType::Flag;
    case glim::PrefType::String:
    case glim::PrefType::Date: return glim::SavedType::Text;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    glim::WindowSettings window;
    CLI::App cli{"Glimmerhold: a crypto-themed slot machine."};
    bool headless = false;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    glim::MainScreenSettings settings;
    cli.add_flag("--headless", headless, "Run without a window, reading automation commands on stdin");
    cli.add_option("--data-dir", dataDir, "Folder of the save (default: $XDG_DATA_HOME/glimmerhold)");
    cli.add_option("--seed", seed, "Seed of the random source, for replays");
    cli.add_flag("--cheat-mode", settings.cheatMode, "Show the developer panel");
    cli.add_flag("--no-ads", settings.noAds, "Show no interstitial ads");
    glim::HouseAdsOptions houseAds;
    cli.add_option("--ad-load-seconds", houseAds.loadSeconds, "Seconds a house ad takes to load")->check(CLI::Range(0.0f, 60.0f));
    cli.add_flag("--ads-fail-to-load", houseAds.failToLoad, "Every house ad fails to load");
    cli.add_option("--ad-video-seconds", houseAds.videoSeconds, "Length of a rewarded house video")->check(CLI::Range(1.0f, 60.0f));
    std::string screenshot;
    std::string frameStats;
    std::string assets;
    float volume = 1.0f;
    cli.add_option("--screenshot", screenshot, "Write a PNG of the first frame to FILE and exit");
    cli.add_flag("--automation", window.automation, "Read automation commands on stdin beside the window");
    cli.add_flag("--live-clock", window.liveClock, "With --automation, let play time follow the wall clock (benchmark)");
    cli.add_option("--width", window.width, "Window width in points")->check(CLI::Range(180, 8192));
    cli.add_option("--height", window.height, "Window height in points")->check(CLI::Range(320, 8192));
    cli.add_option("--assets", assets, "Folder of the art (default: the installed or source art)");
    cli.add_option("--volume", volume, "Sound volume, 0 to 1")->check(CLI::Range(0.0f, 1.0f));
    cli.add_flag("--redraw-every-frame", window.redrawEveryFrame, "Draw every frame even when nothing moves (benchmark)");
    cli.add_option("--frame-stats", frameStats, "Write the CPU time of each animated frame (ms) to FILE at exit");
    std::string timeServer;
    cli.add_option("--time-server", timeServer, "URL of the game clock's server (default: http://127.0.0.1:8787/)")
        ->check([](const std::string& url) { return glim::isHttpUrl(url) ? "" : "must be an http:// or https:// URL"; });
    std::string settingsFile;
    cli.add_option("--settings", settingsFile, "Settings file (default: $XDG_CONFIG_HOME/glimmerhold/settings.toml)");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Write the debug log to stderr");
    cli.set_version_flag("--version", std::string("glimmerhold ") + glim::kVersion);
    CLI11_PARSE(cli, argc, argv);

    if (const auto why = headless ? std::nullopt : glim::noDisplay()) {
        std::cerr << "glimmerhold: " << *why << '\n';
        return 1;
    }
    glim::SpdlogSink sink(verbose ? glim::LogLevel::Debug : glim::LogLevel::Info);
    glim::ScopedLogSink installSink(&sink);

    // The settings file fills in what the command line left out.
    const auto loaded = glim::loadSettings(settingsFile.empty() ? glim::defaultSettingsFile() : std::filesystem::path(settingsFile),
                                           !settingsFile.empty());
    for (const auto& warning : loaded.warnings) glim::Log::warning("settings", warning);
    const glim::Settings& file = loaded.settings;
    if (!cli.count("--cheat-mode") && file.cheatMode) settings.cheatMode = *file.cheatMode;
    if (!cli.count("--no-ads") && file.noAds) settings.noAds = *file.noAds;
    if (!cli.count("--volume") && file.volume) volume = *file.volume;
    if (!cli.count("--width") && file.width) window.width = *file.width;
    if (!cli.count("--height") && file.height) window.height = *file.height;
    settings.timeServerUrl = !timeServer.empty() ? timeServer : file.timeServer.value_or("");
    if (!cli.count("--ad-load-seconds") && file.adLoadSeconds) houseAds.loadSeconds = *file.adLoadSeconds;
    if (!cli.count("--ads-fail-to-load") && file.adsFailToLoad) houseAds.failToLoad = *file.adsFailToLoad;
    if (!cli.count("--ad-video-seconds") && file.adVideoSeconds) houseAds.videoSeconds = *file.adVideoSeconds;
    settings.adAppId = file.adAppId.value_or("");
    settings.interstitialUnitId = file.interstitialUnitId.value_or("");
    settings.wheelInterstitialUnitId = file.wheelInterstitialUnitId.value_or("");
    settings.rewardedVideoUnitId = file.rewardedVideoUnitId.value_or("");
    settings.storePageLink = file.storeLink.value_or("");
    settings.storeWebLink = file.shareLink.value_or("");

    // Held until the program ends, so no second game plays on the same save meanwhile.
    const auto folder = glim::DataFolder::open(dataDir.empty() ? glim::defaultDataFolder() : std::filesystem::path(dataDir));
    if (!folder) {
        std::cerr << "glimmerhold: " << folder.error() << '\n';
        return 1;
    }
    glim::SqlitePrefs::Options saveOptions;
    saveOptions.typeOf = savedTypeOf;
    auto save = glim::SqlitePrefs::open(folder.value().path() / "save.db", saveOptions);
    if (!save) {
        // Nothing was touched; starting on an empty save instead would look like lost progress.
        std::cerr << "glimmerhold: cannot use the save: " << save.error() << '\n';
        return 1;
    }

    glim::GameServices services;
    services.prefs = std::move(save).value();
    services.deviceClock = std::make_unique<glim::SystemDeviceClock>();
    auto analytics = std::make_unique<glim::JsonLinesAnalytics>(folder.value().path(), *services.deviceClock);
    services.listings.analytics = [file = analytics.get()] { return file->session().lines(); };
    services.analytics = std::move(analytics);
    const std::filesystem::path art = assets.empty() ? glim::defaultAssetsFolder() : std::filesystem::path(assets);
    // The schedule joins the save only now that the save is open; due ones are shown from a
    // thread of their own, so the window can sleep and a minimised game still shows them.
    auto notifications = std::make_unique<glim::DesktopNotifications>(
        glim::NotificationSchedule::open(folder.value().path() / "save.db"),
        std::make_unique<glim::DbusNotificationSender>(art), *services.deviceClock);
    notifications->startBackgroundDelivery();
    glim::DesktopNotifications* desktopNotifications = notifications.get();
    services.listings.notifications = [desktopNotifications] { return desktopNotifications->lines(); };
    // Shown ones leave the save with the frame's other writes.
    services.flushAtEndOfFrame = [desktopNotifications] { desktopNotifications->flush(); };
    services.notifications = std::move(notifications);
    services.http = std::make_unique<glim::CurlHttpClient>();
    glim::Log::debug("app", "save open");
    auto ads = std::make_unique<glim::HouseAdsSdk>(houseAds);
    services.drawAdsOn = [house = ads.get()](glim::Engine& engine, glim::SceneObject& modals) { house->attach(engine, modals); };
    services.ads = std::move(ads);
    auto lateAudio = std::make_unique<glim::LateAudio>();
    glim::LateAudio* audio = lateAudio.get();
    if (!headless) services.audio = std::move(lateAudio);
    // Headless, shares and links stay in memory: a script never opens a browser.
    if (!headless) services.share = std::make_unique<glim::DesktopShare>(&glim::SdlClipboard::put);
    const std::uint64_t usedSeed = seed ? *seed : std::random_device{}();
    glim::GameSession session(std::move(services), settings, usedSeed);
    glim::Log::debug("app", "random seed " + std::to_string(usedSeed));
    window.assetsDir = art;
    const glim::OffscreenSettings offscreen{window.width, window.height, window.assetsDir};
    if (headless && !screenshot.empty()) return glim::headlessScreenshot(session, offscreen, screenshot);
    if (headless) return glim::runHeadless(session, std::cin, std::cout, offscreen);

    if (!screenshot.empty()) window.screenshot = std::filesystem::path(screenshot);
    if (!frameStats.empty()) window.frameStats = std::filesystem::path(frameStats);
    window.afterFirstFrame = [audio, volume] { audio->attach(glim::SdlAudio::open(volume)); };
    return glim::runWindow(session, window);
}
