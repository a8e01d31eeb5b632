#pragma once
// The game in a window, with the automation protocol beside it when asked.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/Result.h"

namespace glim {

class GameSession;

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::filesystem::path assetsDir;
    // Write a PNG of the first frame there and exit.
    std::optional<std::filesystem::path> screenshot;
    // Read automation commands on stdin beside the window; play time then moves only with them.
    bool automation = false;
    // Beside automation, play time follows the wall clock as in play instead (only to measure
    // frames in real time; a script then no longer replays exactly).
    bool liveClock = false;
    // For the benchmark of drawing on demand: draw every frame instead.
    bool redrawEveryFrame = false;
    // Write the CPU time of every animated frame, in milliseconds, one a line, at exit.
    std::optional<std::filesystem::path> frameStats;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// The game the window shows, as the program made it.
struct WindowGame {
    GameSession* session = nullptr;
    // Said on the line that tells the window is up: where the save is, which time server.
    std::string startedLine;
    // Runs once the first frame is on screen (the program opens the sound there).
    std::function<void()> afterFirstFrame;
    // F12: a report of the session so far.
    std::function<void()> onReportKey = {};
    // Where the first frame's rasterised art is kept between starts (in the data folder, known
    // once the game is made); unset, none is kept.
    std::optional<std::filesystem::path> artCache = {};
};

// Opens the window while makeGame runs on another thread (the save opened, the game made, its
// first frame run and that frame's art rasterised), then plays. The window is shown only once
// the game is made: when makeGame fails, its message is printed and no window ever appears.
// Returns the program's exit code.
int runWindow(const WindowSettings& settings, const std::function<Result<WindowGame>()>& makeGame);

// Why no window can open here (no display is set, and SDL was not told to use a driver of its
// own), or nothing.
[[nodiscard]] std::optional<std::string> noDisplay();

// Where the art is: next to the program's install, else the source tree it was built from.
[[nodiscard]] std::filesystem::path defaultAssetsFolder();

} // namespace glim
