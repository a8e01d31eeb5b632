#include "app/WindowLoop.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/HeadlessLoop.h"
#include "app/ScreenCommands.h"
#include "automation/Automation.h"
#include "backends/sdl/FirstFrameArt.h"
#include "backends/sdl/SdlFrontEnd.h"
#include "backends/sdl/WindowOpening.h"
#include "platform/Log.h"
#include "session/GameSession.h"

// Set by the build: the art of an install, relative to the installed program.
#ifndef GLIM_INSTALLED_ART
#define GLIM_INSTALLED_ART "../share/glimmerhold/art"
#endif

namespace glim {

std::optional<std::string> noDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // SDL would otherwise find a driver that draws nowhere and the game would wait on a window
    // no one sees.
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return std::nullopt;
    return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "run `glimmerhold --headless` to play without a window";
}

std::filesystem::path defaultAssetsFolder() {
    std::error_code ec;
    // The installed program finds its art beside itself, wherever the install was moved.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path installed;
    if (!ec) {
        installed = (self.parent_path() / GLIM_INSTALLED_ART).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    const std::filesystem::path source = GLIM_SOURCE_ASSETS;
    if (!std::filesystem::is_directory(source, ec)) {
        Log::warning("app", "no art in " + (installed.empty() ? std::string("the install") : installed.string()) +
                                " nor in " + source.string() + "; pictures are drawn as placeholders (--assets DIR names the art)");
    }
    return source;
}

namespace {

FrontEndOptions frontEndOptions(const WindowSettings& settings) {
    FrontEndOptions options;
    options.width = settings.width;
    options.height = settings.height;
    options.assetsDir = settings.assetsDir;
    options.redrawEveryFrame = settings.redrawEveryFrame;
    options.frameStats = settings.frameStats;
    options.scriptedClock = settings.automation && !settings.liveClock;
    return options;
}

void reportNoWindow(const std::string& why) {
    std::cerr << "glimmerhold: cannot open the window: " << why << "\n(without a display, run `glimmerhold --headless`)\n";
}

std::string since(const WindowSettings& settings) {
    return std::to_string(
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - settings.started).count()) +
           " ms";
}

int runFrames(const WindowGame& game, const WindowSettings& settings, FrontEndOptions options, WindowOpening opening,
              FirstFrameArt art) {
    GameSession& session = *game.session;
    options.onReportKey = game.onReportKey;
    auto opened = SdlFrontEnd::open(session.engine(), options, std::move(opening), std::move(art));
    if (!opened) {
        reportNoWindow(opened.error());
        return 1;
    }
    SdlFrontEnd& frontEnd = *opened.value();

    Log::debug("app", "window open at " + since(settings));
    frontEnd.drawFrame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - settings.started).count();
    // The one line that says the game is up, and where to find what it keeps.
    Log::info("app", "window up (first frame after " + std::to_string(ms) + " ms)" +
                         (game.startedLine.empty() ? std::string() : "; " + game.startedLine));
    if (game.afterFirstFrame) game.afterFirstFrame();

    if (settings.screenshot) {
        const auto written = frontEnd.screenshot(settings.screenshot->string());
        if (!written) {
            std::cerr << "glimmerhold: " << written.error() << '\n';
            return 1;
        }
        return 0;
    }
    if (!settings.automation) return frontEnd.run();

    // Only what needs the window: its screenshot, and keeping it responsive during an advance.
    Automation& automation = session.automation();
    addScreenshotCommand(automation, [&frontEnd](const std::filesystem::path& file) { return frontEnd.screenshot(file.string()); });
    automation.setProgress([&frontEnd] { return frontEnd.keepAlive(); });
    frontEnd.refuseLongLines(Automation::kMaxLineBytes, Automation::lineTooLong().lines.front());
    return frontEnd.run([&](const std::string& line, std::ostream& out) { return answerCommand(session, line, out); });
}

} // namespace

int runWindow(const WindowSettings& settings, const std::function<Result<WindowGame>()>& makeGame) {
#if defined(__GLIBC__)
    // One heap for every thread. glibc otherwise gives each thread that allocates (start-up's
    // rasterisers, the font worker, the art worker, the GL driver's) an arena of its own, and
    // what stays allocated in each keeps its pages resident while the window idles: about 2 MB
    // of a few hundred kB scattered over ten arenas. The threads allocate little once started,
    // so sharing the one lock costs no measurable time.
    mallopt(M_ARENA_MAX, 1);
#endif
    const FrontEndOptions options = frontEndOptions(settings);
    WindowOpening opening = WindowOpening::begin();
    const bool fontsReady = opening.fontsReady();
    // Making the window is mostly the GL driver starting (tens of milliseconds on software GL);
    // the game and its first frame's art are made meanwhile.
    std::optional<Result<WindowGame>> made;
    FirstFrameArt art;
    Result<void> window = [&] {
        std::jthread maker([&] {
            made.emplace(makeGame());
            if (!*made) return;
            Engine& engine = made->value().session->engine();
            // The first frame starts the scene, so the window's first picture has everything in it.
            engine.frame(0.0f);
            Log::debug("app", "game made at " + since(settings));
            FrontEndOptions artOptions = options;
            artOptions.artCacheDir = made->value().artCache;
            art = FirstFrameArt::prepare(engine.root(), artOptions, fontsReady);
            Log::debug("app", "first frame's art ready at " + since(settings));
        });
        Log::debug("app", "opening the window at " + since(settings));
        Result<void> result = opening.makeWindow(options);
        Log::debug("window", "window and renderer made at " + since(settings));
        return result;
    }();
    if (!*made) {
        std::cerr << "glimmerhold: " << made->error() << '\n';
        return 1;
    }
    GameSession& session = *made->value().session;
    int code = 1;
    if (!window) {
        reportNoWindow(window.error());
    } else {
        code = runFrames(made->value(), settings, options, std::move(opening), std::move(art));
    }
    // Closing the window with changes that cannot be saved is not a clean exit either.
    (void)session.finish();
    return code != 0 ? code : session.exitCode();
}

} // namespace glim
