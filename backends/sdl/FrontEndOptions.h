#pragma once
// How the window front end starts.
#include <filesystem>
#include <functional>
#include <optional>

namespace glim {

struct FrontEndOptions {
    // The window's size in points; the canvas is letterboxed into it.
    int width = 540;
    int height = 960;
    // The folder holding the art, "<assetsDir>/<sprite id>.svg" (the repository's assets/art).
    std::filesystem::path assetsDir = "assets/art";
    // Draws and runs frames at 60 Hz even when nothing changes: only for measuring what drawing
    // on demand saves.
    bool redrawEveryFrame = false;
    // When set, the CPU time (milliseconds) of every frame that moved something, frame and draw
    // together, is written there, one a line, when the loop ends.
    std::optional<std::filesystem::path> frameStats;
    // Play time moves only when a command moves it (automation beside the window, so a script
    // replays exactly): the loop runs no frames of its own, only draws what changed, and takes no
    // pointer input and no pause from the window.
    bool scriptedClock = false;
    // Called on F12, which the game never sees: the program writes a report of the session.
    std::function<void()> onReportKey = {};
    // When set, the first frame's rasterised art is kept in this folder between starts, and a
    // start after the first reads it from there. Unset, every start rasterises it afresh.
    std::optional<std::filesystem::path> artCacheDir = {};
};

} // namespace glim
