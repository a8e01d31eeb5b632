// Beside a window, play time moves only with the script: the same script and seed give the
// same answers every time, and the same as headless, however slowly the lines arrive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowReplay, OneScriptGivesTheSameAnswersInEveryRunAndHeadless) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("glim-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "tap spinButton\nadvance 2.5\npress spinButton\nadvance 1\nrelease spinButton\n"
                                         "advance 20\nprefs get numberOfSpins\nprefs get coins\nprefs get spins\n"
                                         "text winnings\nget reels/scrollerMiddle/position[5] position\n"
                                         "get reels/scrollerLeft/position[3] sprite\nquit\n";
    // Lines a fifth of a second apart: with wall time leaking into play time, the spins would
    // land elsewhere in each run.
    std::ofstream(dir / "slowly.sh") << "while IFS= read -r line; do printf '%s\\n' \"$line\"; sleep 0.2; done\n";
    const std::string game = GLIM_GAME_BINARY;
    const auto run = [&](const std::string& name, const std::string& how) {
        const std::string command = "sh " + (dir / "slowly.sh").string() + " < " + (dir / "script.txt").string() +
                                    " | SDL_AUDIODRIVER=dummy timeout 120 " + how + " --seed 7 --data-dir " +
                                    (dir / name).string() + " > " + (dir / (name + ".out")).string() + " 2> " +
                                    (dir / (name + ".err")).string();
        EXPECT_EQ(std::system(command.c_str()), 0) << read(dir / (name + ".err"));
        return read(dir / (name + ".out"));
    };
    const std::string headless = run("headless", game + " --headless");
    ASSERT_NE(headless.find("ok int 7\n"), std::string::npos) << headless;  // the autoplay spins did happen
    for (const char* name : {"window1", "window2", "window3"})
        EXPECT_EQ(run(name, "xvfb-run -a -s '-screen 0 1280x1024x24' " + game + " --automation"), headless) << name;
    fs::remove_all(dir);
}

} // namespace
