// glimmerhold: the game. --headless runs it with no window, driven by automation commands on
// stdin.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "app/DataFolder.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/SpdlogSink.h"
#include "app/Version.h"
#include "backends/desktop/JsonLinesAnalytics.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/SystemDeviceClock.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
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
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Write the debug log to stderr");
    cli.set_version_flag("--version", std::string("glimmerhold ") + glim::kVersion);
    CLI11_PARSE(cli, argc, argv);

    glim::SpdlogSink sink(verbose ? glim::LogLevel::Debug : glim::LogLevel::Info);
    glim::ScopedLogSink installSink(&sink);

    if (!headless) {
        std::cerr << "glimmerhold: this build has no window yet; run `glimmerhold --headless` and type\n"
                     "automation commands (tree, tap PATH, advance SECONDS, quit; see README.md).\n";
        return 2;
    }

    const auto folder = glim::prepareDataFolder(dataDir.empty() ? glim::defaultDataFolder() : std::filesystem::path(dataDir));
    if (!folder) {
        std::cerr << "glimmerhold: " << folder.error() << '\n';
        return 1;
    }
    auto save = glim::SqlitePrefs::open(folder.value() / "save.db");
    if (!save) {
        // Nothing was touched; starting on an empty save instead would look like lost progress.
        std::cerr << "glimmerhold: cannot use the save: " << save.error() << '\n';
        return 1;
    }

    glim::GameServices services;
    services.prefs = std::move(save).value();
    services.deviceClock = std::make_unique<glim::SystemDeviceClock>();
    services.analytics = std::make_unique<glim::JsonLinesAnalytics>(folder.value(), *services.deviceClock);
    const std::uint64_t usedSeed = seed ? *seed : std::random_device{}();
    glim::GameSession session(std::move(services), settings, usedSeed);
    glim::Log::debug("app", "random seed " + std::to_string(usedSeed));
    return glim::runHeadless(session, std::cin, std::cout);
}
