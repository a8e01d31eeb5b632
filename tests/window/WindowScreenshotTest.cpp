// The game in a window under Xvfb: a screenshot before and after a spin, driven through the
// automation protocol beside the window.
#include <gtest/gtest.h>

#include "support/PngPicture.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

using glim::testing::Picture;
using glim::testing::ProgramRun;
using glim::testing::runProgram;

Picture load(const fs::path& file) { return glim::testing::loadPicture(file); }

// Standard deviation of brightness: a blank picture has none.
double contrast(const Picture& p) {
    double sum = 0.0, squares = 0.0;
    const std::size_t n = p.rgb.size() / 3;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = (p.rgb[i * 3] + p.rgb[i * 3 + 1] + p.rgb[i * 3 + 2]) / 3.0;
        sum += v;
        squares += v * v;
    }
    const double mean = sum / static_cast<double>(n);
    return std::sqrt(std::max(0.0, squares / static_cast<double>(n) - mean * mean));
}

// Mean absolute difference over a rectangle given in fractions of the picture.
double difference(const Picture& a, const Picture& b, double x0, double y0, double x1, double y1) {
    double total = 0.0;
    int count = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x)
            for (int c = 0; c < 3; ++c) {
                const auto i = static_cast<std::size_t>((y * a.width + x) * 3 + c);
                total += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
                ++count;
            }
    return count ? total / count : 0.0;
}

TEST(WindowScreenshots, IdleAndAfterASpinAreNineBySixteenAndTheReelsChange) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const glim::testing::TempFolder dir;
    const fs::path before = dir / "before.png";
    const fs::path after = dir / "after.png";
    const ProgramRun run = runProgram({"env", "SDL_AUDIODRIVER=dummy", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24",
                                       GLIM_GAME_BINARY, "--automation", "--seed", "3", "--data-dir", (dir / "data").string()},
                                      "advance 0.5\nscreenshot " + before.string() + "\ntap spinButton\nadvance 3\n" +
                                          "screenshot " + after.string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const Picture idle = load(before);
    const Picture spun = load(after);
    ASSERT_GT(idle.width, 0) << IMG_GetError();
    ASSERT_GT(spun.width, 0) << IMG_GetError();
    EXPECT_EQ(idle.width * 16, idle.height * 9);
    EXPECT_EQ(spun.width, idle.width);
    EXPECT_EQ(spun.height, idle.height);
    EXPECT_GT(contrast(idle), 10.0);
    EXPECT_GT(contrast(spun), 10.0);
    // The reel window lies around the pay line, 1150 of 1920 up the canvas.
    const double reelsTop = 1.0 - (1150.0 + 240.0) / 1920.0;
    const double reelsBottom = 1.0 - (1150.0 - 240.0) / 1920.0;
    EXPECT_GT(difference(idle, spun, 0.1, reelsTop, 0.9, reelsBottom), 2.0);
    // The labels drew, so nothing on stderr may say the font is missing.
    EXPECT_EQ(run.err.find("no font"), std::string::npos) << run.err;
}

// Mean brightness over a rectangle given in fractions of the picture.
double brightness(const Picture& p, double x0, double y0, double x1, double y1) {
    double total = 0.0;
    int count = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x, ++count)
            for (int c = 0; c < 3; ++c) total += p.rgb[static_cast<std::size_t>((y * p.width + x) * 3 + c)] / 3.0;
    return count ? total / count : 0.0;
}

TEST(HeadlessScreenshots, DrawOffScreenAsNineBySixteenWithTheBackdropOverTheScreen) {
    const glim::testing::TempFolder dir;
    const fs::path idle = dir / "idle.png";
    const fs::path panel = dir / "panel.png";
    // No display at all: the headless game must not need one.
    const ProgramRun run = runProgram({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", GLIM_GAME_BINARY, "--headless",
                                       "--seed", "3", "--data-dir", (dir / "data").string()},
                                      "screenshot " + idle.string() + "\ntap creditsButton\nadvance 0.5\n" +
                                          "screenshot " + panel.string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "ok\nok\nok\nok\nok\n");

    const Picture before = load(idle);
    const Picture after = load(panel);
    ASSERT_GT(before.width, 0) << IMG_GetError();
    EXPECT_EQ(before.width * 16, before.height * 9);
    EXPECT_EQ(before.width, 540);
    EXPECT_GT(contrast(before), 10.0);
    // The menu along the bottom is outside the panel: the backdrop dims it.
    EXPECT_LT(brightness(after, 0.0, 0.9, 1.0, 1.0), brightness(before, 0.0, 0.9, 1.0, 1.0) * 0.6);
}

} // namespace
