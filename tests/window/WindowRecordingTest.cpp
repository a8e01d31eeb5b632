// Sessions played in a real window under Xvfb with real input (xdotool's clicks, a long press,
// a swipe, F12): one across a time-server answer recorded with --record, and the flight
// recorder's reports of another; each replays headless.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using glim::testing::LoopbackServer;
using glim::testing::ProgramRun;

// The player's hand, on a 540 x 960 window: half the canvas, y from the top. Play time follows
// the wall clock (--live-clock), so the sleeps are the player's pauses; the protocol beside the
// window only sets the challenge's progress and quits.
constexpr const char* kPlayer = R"(G="$1"; URL="$2"; DIR="$3"
cd "$DIR" && mkfifo in.fifo
SDL_AUDIODRIVER=dummy "$G" --automation --live-clock --no-ads --seed 5 --data-dir data --time-server "$URL" \
    --record session.replay --width 540 --height 960 < in.fifo > answers.txt 2> game.err &
PID=$!
exec 7> in.fifo
W=$(xdotool search --sync --onlyvisible --pid $PID | head -1)
click() { xdotool mousemove --window $W $1 $2 click 1; sleep $3; }
sleep 1
click 270 740 3                  # a spin
sleep 2.5
click 170 530 1.5                # the daily coins, offered after the server's answer
xdotool mousemove --window $W 270 740 mousedown 1; sleep 1; xdotool mouseup 1; sleep 6   # autoplay
click 270 740 4                  # its end
click 60 900 1                   # the map
click 465 190 1                  # closed
click 270 825 1                  # the wheel
xdotool mousemove --window $W 270 410 mousedown 1 sleep 0.05 mousemove --window $W 270 440 sleep 0.05 \
    mousemove --window $W 270 480 sleep 0.05 mousemove --window $W 270 510 mouseup 1
sleep 6
click 270 640 1.5                # its reward
click 450 825 1                  # the free mana
click 180 565 7                  # its video, to the end
click 485 55 1                   # closed
click 270 640 1.5                # its reward
echo "prefs set-int currentChallengeProgress 3950" >&7
sleep 0.5
click 270 740 4.5                # the spin that completes the challenge
click 175 615 2                  # collected
printf 'prefs get numberOfSpins\nprefs get lastTimeGotWheel\nprefs get todaysChallengeStep\nquit\n' >&7
exec 7>&-
wait $PID
)";

// Plays kPlayer's script with --record, checks through the protocol's answers and the recorded
// text that the clicks did what they were meant to, then replays the recording. The script's
// pauses alone add up to about 47 s of the 120 s allowed.
TEST(WindowRecording, APlayedWindowSessionReplaysHeadlessToTheSameSave) {
    // The shell's command -v fails when the tool is not on the path, and the test is then skipped
    // rather than failed.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    const glim::testing::TempFolder dir;
    // 2026-12-24 20:00:00 UTC.
    LoopbackServer server(LoopbackServer::reply(200, R"({"serverTime":"1798142400000"})"));
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the shell reads it.
    std::ofstream(dir / "player.sh") << kPlayer;
    // The arguments after the script become its $1, $2 and $3: the game, the server's URL and the
    // folder. The script ends in wait $PID, so its exit status is the game's. The 1080 x 1920
    // screen has room for the 540 x 960 window, and -a picks a free display number.
    const ProgramRun played = glim::testing::runCommand(
        "xvfb-run -a -s '-screen 0 1080x1920x24' sh " + (dir / "player.sh").string() + " " + GLIM_GAME_BINARY + " " +
            server.url() + " " + dir.path().string(),
        {}, std::chrono::seconds(120));
    std::string answers;
    // With a null character as the delimiter, getline takes the whole text, newlines included.
    std::getline(std::ifstream(dir / "answers.txt"), answers, '\0');
    // The script sends the game's stderr to game.err, so it is read here to appear beside
    // played.err when the exit code is wrong.
    std::string err;
    std::getline(std::ifstream(dir / "game.err"), err, '\0');
    ASSERT_EQ(played.exitCode, 0) << played.err << err;
    // The session went where the player meant: spins, the wheel spun, the challenge's first step paid.
    EXPECT_NE(answers.find("ok\nok int "), std::string::npos) << answers;
    // These are the last two answers: todaysChallengeStep reads 1, then quit is answered with a
    // bare ok.
    EXPECT_NE(answers.find("ok int 1\nok\n"), std::string::npos) << "the first challenge collected: " << answers;

    std::string recording;
    std::getline(std::ifstream(dir / "session.replay"), recording, '\0');
    EXPECT_NE(recording.find(R"("http":[[1,true)"), std::string::npos) << "the server's answer is recorded";
    EXPECT_NE(recording.find(R"(["earned",)"), std::string::npos) << "the video was watched to its end";
    EXPECT_NE(recording.find(R"(["down",)"), std::string::npos);

    // Neither the time server nor the seed is passed here, so the replay has to take what it needs
    // from the recording.
    const ProgramRun replayed = glim::testing::runProgram({GLIM_GAME_BINARY, "--replay", (dir / "session.replay").string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out.rfind("replay matches: ", 0), 0u) << replayed.out;
}

// The flight recorder: F12 writes the session so far into reports/ beside the save, a crash
// writes what led to it; the game says where, and both replay.
constexpr const char* kReporter = R"(G="$1"; DIR="$2"
cd "$DIR"
SDL_AUDIODRIVER=dummy "$G" --no-ads --seed 5 --data-dir data --width 540 --height 960 2> game.err &
PID=$!
W=$(xdotool search --sync --onlyvisible --pid $PID | head -1)
sleep 1
xdotool mousemove --window $W 270 740 click 1; sleep 3
xdotool key --window $W F12; sleep 1
xdotool mousemove --window $W 270 740 click 1; sleep 1
kill -SEGV $PID
wait $PID
)";

// Gets two reports out of one session, the first asked for with F12 and the second from a SIGSEGV
// after one more click, finds them by what the game says on stderr and replays both. The script
// ends with the status of a killed game, so the test goes by game.err instead.
TEST(WindowRecording, F12AndACrashWriteReportsBesideTheSaveThatReplay) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    const glim::testing::TempFolder dir;
    std::ofstream(dir / "reporter.sh") << kReporter;
    const ProgramRun played = glim::testing::runCommand("xvfb-run -a -s '-screen 0 1080x1920x24' sh " +
                                                            (dir / "reporter.sh").string() + " " + GLIM_GAME_BINARY +
                                                            " " + dir.path().string(),
                                                        {}, std::chrono::seconds(60));
    std::string err;
    std::getline(std::ifstream(dir / "game.err"), err, '\0');
    // Returns the rest of the line after the phrase, or an empty string if the phrase is absent.
    // After "the session so far is in data/reports/x" that is data/reports/x. On a last line
    // without a newline the count given to substr is too large, and substr stops at the end.
    const auto named = [&](const std::string& saying) {
        const auto at = err.find(saying);
        if (at == std::string::npos) return std::string();
        const auto from = at + saying.size();
        return err.substr(from, err.find('\n', from) - from);
    };
    const std::string report = named("the session so far is in ");
    const std::string crash = named("what led to it is in ");
    ASSERT_FALSE(report.empty()) << err;
    ASSERT_FALSE(crash.empty()) << err;
    // The game ran inside dir with the relative --data-dir data, so the paths it names are
    // relative too and are joined to dir for the replays below.
    EXPECT_EQ(fs::path(report).parent_path(), fs::path("data/reports"));
    EXPECT_EQ(fs::path(crash).parent_path(), fs::path("data/reports"));

    const ProgramRun replayed = glim::testing::runProgram({GLIM_GAME_BINARY, "--replay", (dir / report).string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out.rfind("replay matches: ", 0), 0u) << replayed.out;
    const ProgramRun crashed = glim::testing::runProgram({GLIM_GAME_BINARY, "--replay", (dir / crash).string()});
    EXPECT_EQ(crashed.exitCode, 0) << crashed.out << crashed.err;
    // Replaying the crash exits 0 itself and only reports where the recorded game ended; signal 11
    // is the SIGSEGV sent by kill.
    EXPECT_NE(crashed.out.find("where the recorded game crashed (signal 11)"), std::string::npos) << crashed.out;
}

} // namespace
