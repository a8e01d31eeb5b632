#include "app/WindowLoop.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/HeadlessLoop.h"
#include "app/ScreenCommands.h"
#include "automation/Automation.h"
#include "backends/sdl/SdlFrontEnd.h"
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

int runFrames(GameSession& session, const WindowSettings& settings) {
    FrontEndOptions options;
    options.width = settings.width;
    options.height = settings.height;
    options.assetsDir = settings.assetsDir;
    options.redrawEveryFrame = settings.redrawEveryFrame;
    options.frameStats = settings.frameStats;
    options.scriptedClock = settings.automation && !settings.liveClock;
    options.onReportKey = settings.onReportKey;
    options.artCacheDir = settings.artCache;
    const auto since = [&] {
        return std::to_string(
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - settings.started).count()) +
               " ms";
    };
    // The first frame starts the scene, so the window's first picture has everything in it.
    session.engine().frame(0.0f);
    Log::debug("app", "opening the window at " + since());
    auto opened = SdlFrontEnd::open(session.engine(), options);
    if (!opened) {
        std::cerr << "glimmerhold: cannot open the window: " << opened.error()
                  << "\n(without a display, run `glimmerhold --headless`)\n";
        return 1;
    }
    SdlFrontEnd& frontEnd = *opened.value();

    Log::debug("app", "window open at " + since());
    frontEnd.drawFrame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - settings.started).count();
    // The one line that says the game is up, and where to find what it keeps.
    Log::info("app", "window up (first frame after " + std::to_string(ms) + " ms)" +
                         (settings.startedLine.empty() ? std::string() : "; " + settings.startedLine));
    if (settings.afterFirstFrame) settings.afterFirstFrame();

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

int runWindow(GameSession& session, const WindowSettings& settings) {
#if defined(__GLIBC__)
    // One heap for every thread. glibc otherwise gives each thread that allocates (start-up's
    // rasterisers, the font worker, the art worker, the GL driver's) an arena of its own, and
    // what stays allocated in each keeps its pages resident while the window idles: about 2 MB
    // of a few hundred kB scattered over ten arenas. The threads allocate little once started,
    // so sharing the one lock costs no measurable time.
    mallopt(M_ARENA_MAX, 1);
#endif
    const int code = runFrames(session, settings);
    // Closing the window with changes that cannot be saved is not a clean exit either.
    (void)session.finish();
    return code != 0 ? code : session.exitCode();
}

} // namespace glim
