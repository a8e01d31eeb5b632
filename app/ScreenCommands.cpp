/*
 * Adds the screenshot command and draws the scene off-screen, either for one picture or for a
 * whole run of commands. The command only checks its argument and turns the result into a reply;
 * the function passed in takes the picture. The off-screen version keeps the engine by reference,
 * so the engine must outlive the command.
 */
#include "app/ScreenCommands.h"

#include <memory>
#include <string>

#include "automation/Automation.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "platform/Engine.h"

namespace glim {

void addScreenshotCommand(Automation& automation, TakeScreenshot take) {
    automation.addCommand("screenshot", [take = std::move(take)](const Automation::Arguments& args) {
        if (args.rest.empty()) return Automation::error("usage: screenshot FILE");
        const auto written = take(std::filesystem::path(std::string(args.rest)));
        return written ? Automation::ok() : Automation::error(written.error());
    });
}

Result<void> offscreenScreenshot(Engine& engine, int width, int height, const std::filesystem::path& assetsDir,
                                 const std::filesystem::path& file) {
    // A canvas for this one picture; it is gone again on return.
    auto canvas = OffscreenCanvas::open(width, height, assetsDir);
    if (!canvas) return fail("screenshot: cannot draw off-screen: " + canvas.error());
    return canvas.value()->screenshot(engine.root(), file);
}

void addOffscreenScreenshotCommand(Automation& automation, Engine& engine, int width, int height,
                                   std::filesystem::path assetsDir) {
    // std::function needs a callable that can be copied, which a captured unique_ptr would
    // prevent. The shared holder also lets all copies use one canvas.
    auto canvas = std::make_shared<std::unique_ptr<OffscreenCanvas>>();
    addScreenshotCommand(automation, [canvas, &engine, width, height,
                                      assetsDir = std::move(assetsDir)](const std::filesystem::path& file) -> Result<void> {
        // A failed open leaves the holder empty, so the next screenshot tries again.
        if (!*canvas) {
            auto opened = OffscreenCanvas::open(width, height, assetsDir);
            if (!opened) return fail("screenshot: cannot draw off-screen: " + opened.error());
            *canvas = std::move(opened).value();
        }
        return (*canvas)->screenshot(engine.root(), file);
    });
}

} // namespace glim
