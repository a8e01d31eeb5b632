#pragma once
// The automation command that needs a front end: screenshots from a window or, headless, from
// an off-screen canvas.
#include <filesystem>
#include <functional>

#include "common/Result.h"

namespace glim {

class Automation;
class Engine;

using TakeScreenshot = std::function<Result<void>(const std::filesystem::path& file)>;
// screenshot FILE, taken by take; the path is the rest of the line, so it may hold spaces.
void addScreenshotCommand(Automation& automation, TakeScreenshot take);

// One picture of the scene drawn off-screen, for --headless --screenshot.
[[nodiscard]] Result<void> offscreenScreenshot(Engine& engine, int width, int height,
                                               const std::filesystem::path& assetsDir,
                                               const std::filesystem::path& file);

// The headless screenshot: the scene drawn off-screen at width x height pixels. The canvas is
// made at the first screenshot, so a script without one never starts SDL.
void addOffscreenScreenshotCommand(Automation& automation, Engine& engine, int width, int height,
                                   std::filesystem::path assetsDir);

} // namespace glim
