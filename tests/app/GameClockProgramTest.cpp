// The game and its time server as players run them: the real glimmerhold asks a real
// glimmer-timeserver on loopback, and a server that is not there is said once and costs nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using glim::testing::ProgramRun;
using glim::testing::runCommand;
using glim::testing::runProgram;

class GameClockProgram : public ::testing::Test {
protected:
    void TearDown() override {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            int status = 0;
            ::waitpid(server_, &status, 0);
        }
    }

    // Starts the server on a free loopback port; its URL.
    std::string startServer() {
        int out[2];
        if (::pipe(out) != 0) return "";
        server_ = ::fork();
        if (server_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::execl(GLIM_TIMESERVER_BINARY, "glimmer-timeserver", "--port", "0", "--threads", "1", nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* lines = ::fdopen(out[0], "r");
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, lines) != nullptr;
        std::fclose(lines);
        const std::string text = read ? line : "";
        const std::string prefix = "listening on ";
        if (text.rfind(prefix, 0) != 0) return "";
        return "http://" + text.substr(prefix.size(), text.find_last_not_of("\r\n") + 1 - prefix.size()) + "/";
    }

    std::vector<std::string> play(const std::string& script, const std::string& url,
                                  const std::vector<std::string>& flags = {}) {
        std::vector<std::string> argv{GLIM_GAME_BINARY, "--headless", "--data-dir", (dir_ / "data").string(),
                                      "--time-server", url};
        argv.insert(argv.end(), flags.begin(), flags.end());
        const ProgramRun run = runProgram(argv, script);
        exitCode_ = run.exitCode;
        err_ = run.err;
        return run.lines();
    }
    const std::string& stderrText() const { return err_; }

    glim::testing::TempFolder dir_;
    pid_t server_ = -1;
    int exitCode_ = -1;
    std::string err_;
};

TEST_F(GameClockProgram, TheFirstAnswerSetsTheClockToUtcAndSeedsTheReferenceDates) {
    const std::string url = startServer();
    ASSERT_FALSE(url.empty());
    const auto answers =
        play("clock\nsettle\nclock\nprefs get startingDate\nprefs get lastTimeGotExtraMana\nquit\n", url);
    EXPECT_EQ(exitCode_, 0) << stderrText();
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0], "ok 0001-01-01T00:00:00.000") << "before the answer, the zero date";
    EXPECT_EQ(answers[1], "ok");
    // A real clock of this century, in UTC.
    EXPECT_EQ(answers[2].rfind("ok 20", 0), 0u) << answers[2];
    EXPECT_EQ(answers[2].back(), 'Z') << answers[2];
    EXPECT_EQ(answers[3].rfind("ok string ", 0), 0u) << answers[3];
    EXPECT_EQ(answers[4].rfind("ok string ", 0), 0u) << answers[4];
}

// glibc's loader names every library it maps, those opened later with dlopen included, when
// LD_DEBUG=files: a game on a plain http server never loads libcurl nor a TLS library, and one
// on an https server loads libcurl at its first request.
TEST_F(GameClockProgram, OnlyAnHttpsServerLoadsLibcurl) {
    const std::string url = startServer();
    ASSERT_FALSE(url.empty());
    const auto playTraced = [&](const std::string& server) {
        return runCommand("LD_DEBUG=files '" GLIM_GAME_BINARY "' --headless --data-dir '" + (dir_ / "data").string() +
                              "' --time-server '" + server + "'",
                          "clock\nsettle\nclock\nquit\n");
    };
    const ProgramRun plain = playTraced(url);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(plain.lines().size(), 4u) << plain.out;
    EXPECT_EQ(plain.lines()[2].rfind("ok 20", 0), 0u) << "the plain server set the clock: " << plain.out;
    ASSERT_NE(plain.err.find("file=libSDL2"), std::string::npos) << "the loader's trace is there";
    for (const char* library : {"libcurl", "libssl", "libcrypto", "libgnutls"}) {
        EXPECT_EQ(plain.err.find(std::string("file=") + library), std::string::npos) << library;
    }

    // Port 1: nothing answers, but the request has loaded libcurl.
    const ProgramRun secure = playTraced("https://localhost:1/");
    ASSERT_EQ(secure.exitCode, 0) << secure.err;
    EXPECT_NE(secure.err.find("file=libcurl.so.4"), std::string::npos);
}

TEST_F(GameClockProgram, NoServerIsSaidOnceAndTheClockWaits) {
    // Port 1 on loopback: nothing listens there.
    const auto answers = play("settle\npause\nresume\nsettle\nclock\nprefs get startingDate\nquit\n",
                              "http://127.0.0.1:1/");
    EXPECT_EQ(exitCode_, 0) << stderrText();
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[4], "ok 0001-01-01T00:00:00.000");
    EXPECT_EQ(answers[5], "ok missing");
    const std::string err = stderrText();
    const auto first = err.find("no time server answers");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("no time server answers", first + 1), std::string::npos) << "said once: " << err;
}

TEST_F(GameClockProgram, TheFreeManaVideoAndTheDailyCoinsPayOnceThroughTheProtocol) {
    const std::string url = startServer();
    ASSERT_FALSE(url.empty());
    // The daily coins offer themselves 5 s after the answer; collecting pays once, and the
    // launcher then counts down to midnight. The free mana: the offer, the video watched to its
    // end and closed, the popup collected.
    const auto answers = play(
        "settle\nadvance 6\nactive modals/dailyModal\nprefs get coins\n"
        "tap modals/dailyModal/collectButtonChoice/collectButton\nadvance 1\nprefs get coins\n"
        "tap dailyComponent\nadvance 1\nactive modals/dailyModal\nprefs get coins\n"
        "prefs get lastTimeGotGift\n"
        "tap freeManaComponent\nadvance 0.5\ntap modals/freeCoinsModal/watchVideoButton\nadvance 7\n"
        "tap modals/houseRewardedVideo/closeButton\nadvance 0.5\ntext modals/rewardPopup/titleText\n"
        "tap modals/rewardPopup/collectButton\nadvance 1\nprefs get spins\nprefs get lastTimeGotGift\n"
        "text freeManaComponent/timeLeftText\nquit\n",
        url);
    EXPECT_EQ(exitCode_, 0) << stderrText();
    std::vector<std::string> values;
    for (const std::string& answer : answers)
        if (answer != "ok") values.push_back(answer);
    ASSERT_EQ(values.size(), 10u);
    EXPECT_EQ(values[0], "ok true") << "the daily coins offered themselves";
    const int before = std::stoi(values[1].substr(7));
    EXPECT_EQ(std::stoi(values[2].substr(7)), before + 10);
    EXPECT_EQ(values[3], "ok false") << "not offered again the same day";
    EXPECT_EQ(values[4], values[2]);
    const std::string giftBefore = values[5];
    EXPECT_EQ(values[6], "ok Free Mana");
    EXPECT_EQ(values[7], "ok int 110") << "free mana may pass the cap";
    EXPECT_NE(values[8], giftBefore) << "the hour restarts";
    EXPECT_EQ(values[9], "ok 00:59:59");
}

TEST_F(GameClockProgram, AFreeManaVideoThatFailedToLoadIsAskedForAgainAtEachWatch) {
    const std::string url = startServer();
    ASSERT_FALSE(url.empty());
    const auto answers = play(
        "settle\nadvance 6\ntap modals/dailyModal/collectButtonChoice/collectButton\nadvance 1\n"
        "tap freeManaComponent\nadvance 0.5\nads\ntext modals/freeCoinsModal/videoStatusText\n"
        "tap modals/freeCoinsModal/watchVideoButton\nads\nadvance 0.1\ntext modals/freeCoinsModal/videoStatusText\n"
        "advance 2\nads\nquit\n",
        url, {"--ads-fail-to-load"});
    EXPECT_EQ(exitCode_, 0) << stderrText();
    std::vector<std::string> video;
    std::vector<std::string> status;
    for (const std::string& answer : answers) {
        if (answer.rfind("rewardBasedVideo ", 0) == 0) video.push_back(answer);
        if (answer.rfind("ok The", 0) == 0 || answer.rfind("ok No", 0) == 0) status.push_back(answer);
    }
    // The tap asked for a fresh video, which failed in its turn.
    EXPECT_EQ(video, (std::vector<std::string>{"rewardBasedVideo failed shown 0 house-rewarded",
                                               "rewardBasedVideo loading shown 0 house-rewarded",
                                               "rewardBasedVideo failed shown 0 house-rewarded"}));
    EXPECT_EQ(status, (std::vector<std::string>{"ok No video is ready yet. Try again in a moment.",
                                                "ok The video is still loading..."}));
}

// A new player's first two spins against the real server: the daily offer on a clear screen,
// the second spin's ad before its reels (the spin waits for it, paid), none while they turn, and
// the win presented before anything the spin brought.
TEST_F(GameClockProgram, ANewPlayersSecondSpinShowsItsAdBeforeTheReelsAndItsWinAfter) {
    const std::string url = startServer();
    ASSERT_FALSE(url.empty());
    const auto answers = play(
        "settle\nadvance 6\npopups\ntap modals/dailyModal/collectButtonChoice/collectButton\nadvance 0.5\n"
        "tap spinButton\nadvance 4\npopups\n"
        "tap spinButton\npopups\nprefs get numberOfSpins\nadvance 3.1\n"
        "tap modals/houseInterstitial/closeButton\nadvance 1\nactive modals/houseInterstitial\n"
        "prefs get numberOfSpins\nadvance 1.7\npopups\nprefs get numberOfSpins\nadvance 1.2\npopups\nquit\n",
        url, {"--seed", "1"});
    EXPECT_EQ(exitCode_, 0) << stderrText();
    ASSERT_GE(answers.size(), 25u) << stderrText();
    EXPECT_EQ(answers[2], "ok 1");
    EXPECT_EQ(answers[3], "shown dailyOffer 20");
    EXPECT_EQ(answers[8], "ok 0") << "the first spin brings nothing over the reels";
    EXPECT_EQ(answers[10], "ok 1");
    EXPECT_EQ(answers[11], "shown spinAd 100");
    EXPECT_EQ(answers[12], "ok int 1") << "the reels wait for the ad";
    EXPECT_EQ(answers[16], "error no object at modals/houseInterstitial") << "no ad while the reels turn";
    EXPECT_EQ(answers[17], "ok int 1");
    EXPECT_EQ(answers[19], "ok 1");
    EXPECT_EQ(answers[20], "shown winBanner 90");
    EXPECT_EQ(answers[21], "ok int 2");
    // Whatever the day's challenge brought follows the win; no ad comes after it.
    for (std::size_t i = 23; i + 1 < answers.size(); ++i) {
        EXPECT_EQ(answers[i].find("Ad "), std::string::npos) << answers[i];
    }
}

} // namespace
