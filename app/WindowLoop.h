#pragma once
// The game in a window, with the automation protocol beside it when asked.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace glim {

class GameSession;

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::filesystem::path assetsDir;
    // Write a PNG of the first frame there and exit.
    std::optional<std::filesystem::path> screenshot;
    // Read automation commands on stdin beside the window.
    bool automation = false;
    // For the benchmark of drawing on demand: draw every frame instead.
    bool redrawEveryFrame = false;
    // Write the CPU time of every animated frame, in milliseconds, one a line, at exit.
    std::optional<std::filesystem::path> frameStats;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Runs once the first frame is on screen (the program opens the sound there).
    std::function<void()> afterFirstFrame;
};

// Returns the program's exit code.
int runWindow(GameSession& session, const WindowSettings& settings);

// Where the art is: next to the program's install, else the source tree it was built from.
[[nodiscard]] std::filesystem::path defaultAssetsFolder();

} // namespace glim
