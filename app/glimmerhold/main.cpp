// glimmerhold: the game in a window. --headless runs it with no window, driven by automation
// commands on stdin; --automation reads them beside the window.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "app/DataFolder.h"
#include "app/DesktopServices.h"
#include "app/FilePlayerSettings.h"
#include "app/HeadlessLoop.h"
#include "app/ReplayHeader.h"
#include "app/ReplayLoop.h"
#include "app/Settings.h"
#include "app/SpdlogSink.h"
#include "app/Version.h"
#include "app/WindowLoop.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlVideo.h"
#include "platform/Log.h"
#include "replay/FileReplaySink.h"
#include "replay/FlightRecorder.h"
#include "replay/SessionRecorder.h"
#include "session/GameSession.h"

// Parses the command line, then takes one of three ways out: a replay, which returns before the
// settings file or the save folder is touched; the window, where runWindow calls makeGame on a
// second thread; or headless, where makeGame runs right here. The locals below own the game, so
// their order of declaration is also the order of its teardown, reversed.
int main(int argc, char** argv) {
    // The three references below point into program, so what applySettingsFile fills in later is
    // seen through them as well.
    glim::ProgramSettings program;
    glim::MainScreenSettings& settings = program.screen;
    glim::WindowSettings& window = program.window;
    glim::HouseAdsOptions& houseAds = program.houseAds;
    CLI::App cli{"Glimmerhold: a crypto-themed slot machine."};
    bool headless = false;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    cli.add_flag("--headless", headless, "Run without a window, reading automation commands on stdin");
    cli.add_option("--data-dir", dataDir, "Folder of the save (default: $XDG_DATA_HOME/glimmerhold)");
    cli.add_option("--seed", seed, "Seed of the random source, for replays");
    cli.add_flag("--cheat-mode", settings.cheatMode, "Show the developer panel");
    cli.add_flag("--no-ads", settings.noAds, "Show no interstitial ads");
    cli.add_option("--ad-load-seconds", houseAds.loadSeconds, "Seconds a house ad takes to load")->check(CLI::Range(0.0f, 60.0f));
    cli.add_flag("--ads-fail-to-load", houseAds.failToLoad, "Every house ad fails to load");
    cli.add_option("--ad-video-seconds", houseAds.videoSeconds, "Length of a rewarded house video")->check(CLI::Range(1.0f, 60.0f));
    std::string screenshot;
    std::string frameStats;
    std::string assets;
    cli.add_option("--screenshot", screenshot, "Write a PNG of the first frame to FILE and exit");
    cli.add_flag("--automation", window.automation, "Read automation commands on stdin beside the window");
    cli.add_flag("--live-clock", window.liveClock, "With --automation, let play time follow the wall clock (benchmark)");
    cli.add_option("--width", window.width, "Window width in points")->check(CLI::Range(180, 8192));
    cli.add_option("--height", window.height, "Window height in points")->check(CLI::Range(320, 8192));
    cli.add_option("--assets", assets, "Folder of the art (default: the installed or source art)");
    cli.add_option("--volume", program.volume, "Sound volume, 0 to 1")->check(CLI::Range(0.0f, 1.0f));
    cli.add_flag("--redraw-every-frame", window.redrawEveryFrame, "Draw every frame even when nothing moves (benchmark)");
    cli.add_option("--frame-stats", frameStats, "Write the CPU time of each animated frame (ms) to FILE at exit");
    // CLI11 takes an empty string from a check as a pass and any other text as the error to show.
    cli.add_option("--time-server", settings.timeServerUrl, "URL of the game clock's server (default: http://127.0.0.1:8787/)")
        ->check([](const std::string& url) { return glim::isHttpUrl(url) ? "" : "must be an http:// or https:// URL"; });
    std::string settingsFile;
    cli.add_option("--settings", settingsFile, "Settings file (default: $XDG_CONFIG_HOME/glimmerhold/settings.toml)");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Write the debug log to stderr");
    std::string recordFile;
    // Counted in MiB on the command line and in bytes by the sink: shifted down by 20 bits here
    // and back up when the file is opened, so 1 becomes 1048576 bytes. The largest value allowed,
    // 1 << 20 MiB, is 2^40 bytes and still fits.
    std::uint64_t recordLimitMb = glim::replay::FileReplaySink::kDefaultLimitBytes >> 20;
    std::string replayFile;
    std::optional<std::uint64_t> until;
    bool noFlightRecorder = false;
    cli.add_flag("--no-flight-recorder", noFlightRecorder, "Keep no record of the window's session in memory (no F12 or crash report)");
    auto* recordOption = cli.add_option("--record", recordFile, "Record the session to FILE, to replay it with --replay");
    cli.add_option("--record-limit", recordLimitMb, "Largest recording in MiB; its last line says when it is reached")
        ->check(CLI::Range(1, 1 << 20));
    auto* replayOption = cli.add_option("--replay", replayFile, "Replay a recorded session headless and compare its save")
                             ->excludes(recordOption);
    cli.add_option("--until", until, "With --replay, stop after frame FRAME and read automation commands on stdin")
        ->needs(replayOption);
    cli.set_version_flag("--version", std::string("glimmerhold ") + glim::kVersion);
    // This macro returns from main itself after --help, --version or a bad option, so nothing
    // below runs then.
    CLI11_PARSE(cli, argc, argv);

    if (!replayFile.empty()) {
        // A replay logs warnings and errors only, unless --verbose is given. The sink is declared
        // before the scope that installs it, so it is still alive when that scope ends.
        glim::SpdlogSink quiet(verbose ? glim::LogLevel::Debug : glim::LogLevel::Warning);
        glim::ScopedLogSink installQuiet(&quiet);
        const glim::OffscreenSettings offscreen{window.width, window.height,
                                                assets.empty() ? glim::defaultAssetsFolder() : std::filesystem::path(assets)};
        return glim::runReplay(replayFile, until, std::cin, std::cout, std::cerr, offscreen);
    }

    // Headless yields an empty optional, which skips the block; otherwise the reason is printed
    // before SDL's video is started.
    if (const auto why = headless ? std::nullopt : glim::noDisplay()) {
        std::cerr << "glimmerhold: " << *why << '\n';
        return 1;
    }
    // Before anything starts a thread (the save's notifications, the window's art); held until
    // the window is gone.
    const auto video = headless ? nullptr : glim::SdlVideo::start();
    // Same order as for a replay: the sink must outlive installSink, which holds its address.
    glim::SpdlogSink sink(verbose ? glim::LogLevel::Debug : glim::LogLevel::Info);
    glim::ScopedLogSink installSink(&sink);

    // The settings file fills in what the command line left out.
    const std::filesystem::path settingsPath =
        settingsFile.empty() ? glim::defaultSettingsFile() : std::filesystem::path(settingsFile);
    // The second argument is true when --settings named the file, false for the default path.
    const auto loaded = glim::loadSettings(settingsPath, !settingsFile.empty());
    for (const auto& warning : loaded.warnings) glim::Log::warning("settings", warning);
    // An option counted at least once was typed by the user, and the callback reports it so that
    // the command line wins over the file. This needs the parse to be over.
    glim::applySettingsFile(loaded.settings, [&cli](std::string_view flag) { return cli.count(std::string(flag)) > 0; },
                            program);

    // Set before makeGame can run, since it hands this folder to the desktop services.
    window.assetsDir = assets.empty() ? glim::defaultAssetsFolder() : std::filesystem::path(assets);
    if (!screenshot.empty()) window.screenshot = std::filesystem::path(screenshot);
    if (!frameStats.empty()) window.frameStats = std::filesystem::path(frameStats);

    // What the game is made of, made by makeGame (beside the window as it opens) and kept until
    // the program ends. The folder is held so no second game plays on the same save meanwhile;
    // the recorder is made before the game and gone after it, so the game's last flush writes
    // its last line.
    std::optional<glim::DataFolder> folder;
    // Owned here while the session gets a plain pointer, so it has to stay declared above session:
    // locals are destroyed in reverse, session first, then recorder, then folder.
    std::unique_ptr<glim::replay::SessionRecorder> recorder;
    // Points at the sink inside recorder and owns nothing. It stays null when the session is
    // recorded to a file or not at all, which is how the F12 handler tells the cases apart.
    glim::replay::FlightRecorder* flight = nullptr;
    std::optional<glim::GameSession> session;
    glim::LateAudio* audio = nullptr;
    // Drawn once and then shared by the session and the recording's header; two draws would make a
    // replay diverge. A drawn seed has 32 bits, while --seed accepts 64.
    const std::uint64_t usedSeed = seed ? *seed : std::random_device{}();
    // Fills the variables above and returns the window's view of them. In the window it runs on
    // runWindow's maker thread, which is joined before the result is read, so nothing here needs a
    // lock. On failure it returns early with session still empty, and callers must not touch the
    // session then.
    const auto makeGame = [&]() -> glim::Result<glim::WindowGame> {
        auto opened = glim::DataFolder::open(dataDir.empty() ? glim::defaultDataFolder() : std::filesystem::path(dataDir));
        if (!opened) return glim::fail(opened.error());
        folder.emplace(std::move(opened).value());
        auto made = glim::makeDesktopServices(folder->path(), {headless, houseAds, window.assetsDir});
        if (!made) return glim::fail(made.error());
        // Taken out now because made is a local and its services are moved into the session below.
        // Only afterFirstFrame uses it, and only the window calls that.
        audio = made.value().audio;
        // The settings screen writes the file the game read; turning notifications off holds back
        // those already scheduled too.
        glim::DesktopNotifications* notifications = made.value().notifications;
        // Applies the loaded setting before the session exists; the callback below handles later
        // changes. The pointer may be null, hence both checks.
        if (notifications) notifications->setMuted(!program.notifications);
        // The callback copies the notifications pointer, since that variable is gone once makeGame
        // returns.
        made.value().services.settings = std::make_unique<glim::FilePlayerSettings>(
            settingsPath, program.volume, program.notifications, [notifications](bool on) {
                if (notifications) notifications->setMuted(!on);
            });
        const std::filesystem::path reports = folder->path() / "reports";
        // Built only if a recorder is made, and after the settings file has been applied, so it
        // describes the values the session really starts with. The last argument is true for a
        // windowed session.
        const auto header = [&] {
            const glim::ReplayStart start{usedSeed, settings, houseAds, glim::kVersion};
            return glim::replayHeader(start, glim::flagsWithoutPaths(argc, argv), !headless);
        };
        if (!recordFile.empty()) {
            auto file = glim::replay::FileReplaySink::open(recordFile, recordLimitMb << 20);
            // A recording that cannot be opened stops the start, rather than letting the session
            // play unrecorded.
            if (!file) return glim::fail(file.error());
            recorder = std::make_unique<glim::replay::SessionRecorder>(std::move(file).value(), header());
            made.value().services.recorder = recorder.get();
        } else if (!headless && screenshot.empty() && !noFlightRecorder) {
            // The window keeps its session in memory, for F12 and for a crash.
            auto memory = std::make_unique<glim::replay::FlightRecorder>();
            // Read before the move: afterwards memory is null, but the object it owned stays at
            // the same address.
            flight = memory.get();
            recorder = std::make_unique<glim::replay::SessionRecorder>(std::move(memory), header());
            made.value().services.recorder = recorder.get();
            flight->armCrashReport(reports);
        }
        // Takes the services over, so the settings and recorder must have been put into them by
        // now.
        session.emplace(std::move(made.value().services), settings, usedSeed);
        glim::Log::debug("app", "random seed " + std::to_string(usedSeed));

        glim::WindowGame game;
        // Points inside the optional, so session must not be emplaced again or reset while the
        // window runs.
        game.session = &*session;
        game.artCache = folder->path() / "art-cache";
        game.startedLine = "save in " + (folder->path() / "save.db").string() + ", time server " +
                           (settings.timeServerUrl.empty() ? std::string("http://127.0.0.1:8787/") : settings.timeServerUrl);
        // The game scales each sound by the settings' volume itself, so the screen can change it.
        game.afterFirstFrame = [&audio] { audio->attach(glim::SdlAudio::open(1.0f)); };
        // reports is copied because it is a local of makeGame and F12 comes long after that has
        // returned; everything else captured by reference belongs to main.
        game.onReportKey = [&, reports] {
            if (!flight) {
                if (!recordFile.empty()) std::cerr << "glimmerhold: the session is being recorded to " << recordFile << '\n';
                else std::cerr << "glimmerhold: no report: the flight recorder is off (--no-flight-recorder)\n";
                return;
            }
            // The end line is asked for at each press, and the session plays on afterwards.
            const auto written = flight->writeReport(reports, recorder->endLine());
            if (written) std::cerr << "glimmerhold: the session so far is in " << written.value().string() << '\n';
            else glim::Log::error("app", written.error());
        };
        return game;
    };
    // The locals above are destroyed only after runWindow has returned, so its callbacks can use
    // them throughout.
    if (!headless) return glim::runWindow(window, makeGame);

    // The WindowGame is dropped here: its callbacks serve a window, and what headless play needs
    // is already in session.
    if (auto made = makeGame(); !made) {
        std::cerr << "glimmerhold: " << made.error() << '\n';
        return 1;
    }
    const glim::OffscreenSettings offscreen{window.width, window.height, window.assetsDir};
    // Takes the picture and exits without reading any command from stdin.
    if (!screenshot.empty()) return glim::headlessScreenshot(*session, offscreen, screenshot);
    return glim::runHeadless(*session, std::cin, std::cout, offscreen);
}
