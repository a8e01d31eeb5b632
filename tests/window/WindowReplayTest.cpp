// Beside a window, play time moves only with the script: the same script and seed give the
// same answers every time, and the same as headless, however slowly the lines arrive.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using glim::testing::ProgramRun;
using glim::testing::runCommand;

TEST(WindowReplay, OneScriptGivesTheSameAnswersInEveryRunAndHeadless) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const glim::testing::TempFolder dir;
    const std::string script = "tap spinButton\nadvance 2.5\npress spinButton\nadvance 1\nrelease spinButton\n"
                               "advance 20\nprefs get numberOfSpins\nprefs get coins\nprefs get spins\n"
                               "text winnings\nget reels/scrollerMiddle/position[5] position\n"
                               "get reels/scrollerLeft/position[3] sprite\nquit\n";
    // No ads: an interstitial would hold the spin until a tap closes it.
    // Lines a fifth of a second apart: with wall time leaking into play time, the spins would
    // land elsewhere in each run.
    std::ofstream(dir / "slowly.sh") << "while IFS= read -r line; do printf '%s\\n' \"$line\"; sleep 0.2; done\n";
    const std::string game = GLIM_GAME_BINARY;
    const auto run = [&](const std::string& name, const std::string& how) {
        const ProgramRun played = runCommand("sh " + (dir / "slowly.sh").string() + " | SDL_AUDIODRIVER=dummy " + how +
                                                 " --no-ads --seed 7 --data-dir " + (dir / name).string(),
                                             script, std::chrono::seconds(120));
        EXPECT_EQ(played.exitCode, 0) << played.err;
        return played.out;
    };
    const std::string headless = run("headless", game + " --headless");
    ASSERT_NE(headless.find("ok int 7\n"), std::string::npos) << headless;  // the autoplay spins did happen
    for (const char* name : {"window1", "window2", "window3"})
        EXPECT_EQ(run(name, "xvfb-run -a -s '-screen 0 1280x1024x24' " + game + " --automation"), headless) << name;
}

} // namespace
