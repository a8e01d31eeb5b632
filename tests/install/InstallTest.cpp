// The installed game: cmake --install into a prefix, the prefix moved elsewhere, and the moved
// program draws the same first frame as the build does, from the art of its own install.
#include <gtest/gtest.h>

#include "support/PngPicture.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using glim::testing::Picture;
using glim::testing::ProgramRun;
using glim::testing::runProgram;

Picture load(const fs::path& file) { return glim::testing::loadPicture(file); }

// Mean absolute difference of two pictures of one size, 0 to 255.
double difference(const Picture& a, const Picture& b) {
    double total = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        total += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return a.rgb.empty() ? 0.0 : total / static_cast<double>(a.rgb.size());
}

// Share of pixels close to pure magenta.
double magentaShare(const Picture& p) {
    std::size_t hits = 0;
    const std::size_t n = p.rgb.size() / 3;
    for (std::size_t i = 0; i < n; ++i)
        hits += p.rgb[i * 3] > 200 && p.rgb[i * 3 + 1] < 60 && p.rgb[i * 3 + 2] > 200;
    return n ? static_cast<double>(hits) / static_cast<double>(n) : 0.0;
}

std::string read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    }

    // The first frame of program as a PNG; the save and settings stay inside the test's folder.
    Picture screenshot(const fs::path& program, const std::string& name) {
        const fs::path png = dir_ / (name + ".png");
        const ProgramRun run =
            runProgram({"env", "XDG_CONFIG_HOME=" + (dir_ / "config").string(), "SDL_AUDIODRIVER=dummy", "xvfb-run", "-a",
                        "-s", "-screen 0 1280x1024x24", program.string(), "--seed", "5", "--data-dir",
                        (dir_ / ("data-" + name)).string(), "--screenshot", png.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return load(png);
    }

    const glim::testing::TempFolder dir_;
};

TEST_F(InstalledGame, AMovedInstallHasItsProgramsArtDesktopEntryAndIconAndDrawsFromItsOwnArt) {
    const fs::path first = dir_ / "first";
    const ProgramRun install = runProgram({GLIM_CMAKE_COMMAND, "--install", GLIM_BUILD_DIR, "--prefix", first.string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    const fs::path moved = dir_ / "elsewhere" / "prefix";
    fs::create_directories(moved.parent_path());
    fs::rename(first, moved);

    for (const char* file : {"bin/glimmerhold", "bin/glimmer-sim", "share/glimmerhold/art/background.svg",
                             "share/glimmerhold/art/reel/symbol1.svg", "share/applications/glimmerhold.desktop",
                             "share/icons/hicolor/scalable/apps/glimmerhold.svg"})
        EXPECT_TRUE(fs::is_regular_file(moved / file)) << file;
    const std::string entry = read(moved / "share/applications/glimmerhold.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    for (const char* line : {"\nType=Application\n", "\nExec=glimmerhold\n", "\nIcon=glimmerhold\n", "\nCategories=Game;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    if (std::system("command -v desktop-file-validate > /dev/null 2>&1") == 0) {
        const ProgramRun validate =
            runProgram({"desktop-file-validate", (moved / "share/applications/glimmerhold.desktop").string()});
        EXPECT_EQ(validate.exitCode, 0) << validate.out << validate.err;
    }

    const Picture built = screenshot(GLIM_GAME_BINARY, "built");
    const Picture installed = screenshot(moved / "bin/glimmerhold", "installed");
    ASSERT_GT(built.width, 0) << IMG_GetError();
    ASSERT_EQ(installed.width, built.width);
    ASSERT_EQ(installed.height, built.height);
    // Only the countdown labels, which read the clock, may differ.
    EXPECT_LT(difference(installed, built), 1.0);
    EXPECT_LT(magentaShare(installed), 0.01);

    // Proof that the art came from the moved install and not from the source tree: the same
    // program with its own backdrop painted magenta.
    std::ofstream(moved / "share/glimmerhold/art/backdrop/glow.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\">"
           "<rect width=\"1080\" height=\"1920\" fill=\"#FF00FF\"/></svg>\n";
    const Picture repainted = screenshot(moved / "bin/glimmerhold", "repainted");
    ASSERT_EQ(repainted.width, built.width);
    EXPECT_GT(magentaShare(repainted), 0.05);
}

} // namespace
