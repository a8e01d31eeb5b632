// The window opens while the game is made beside it: a game that cannot be made still ends with
// its own message, draws nothing and exits 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowStart, AFolderInUseEndsWithItsMessageAndNoFrame) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const glim::testing::TempFolder dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // Held as another game holds it.
    const int lock = ::open((data / "glimmerhold.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const fs::path shot = dir / "first.png";
    const auto run = glim::testing::runProgram({"env", "SDL_AUDIODRIVER=dummy", "xvfb-run", "-a", "-s",
                                                "-screen 0 1280x1024x24", GLIM_GAME_BINARY, "--data-dir",
                                                data.string(), "--screenshot", shot.string()},
                                               "");
    ::close(lock);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("is in use by another game"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("window up"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_FALSE(fs::exists(data / "save.db"));
}

} // namespace
