// The real glimmerhold program, headless, driven by a script on stdin.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

class HeadlessProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("glim-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game with the script on stdin; stderr goes to a file so stdout is the answers only.
    ProgramRun play(const std::string& script, const std::string& flags = "") {
        const fs::path input = dir_ / "script.txt";
        std::ofstream(input) << script;
        // A hang (a FIFO read at start-up) fails the test rather than stalling the suite.
        const std::string command = "timeout 60 " + std::string(GLIM_GAME_BINARY) + " --headless --data-dir " + (dir_ / "data").string() +
                                    " " + flags + " < " + input.string() + " 2> " + (dir_ / "stderr.txt").string();
        ProgramRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::string stderrText() const {
        std::ifstream in(dir_ / "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(HeadlessProgram, AnswersEachCommandAndKeepsTheSaveAcrossLaunches) {
    const ProgramRun first = play("prefs get coins\nprefs set-int coins 777\nbogus\nadvance 0.5\nquit\nprefs get coins\n");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, "ok int 50000\nok\nerror unknown command: bogus\nok\nok\n");
    EXPECT_TRUE(fs::exists(dir_ / "data" / "save.db"));

    // End of input acts as quit; the second launch finds what the first saved.
    const ProgramRun second = play("prefs get coins\nprefs get hasInited\n");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, "ok int 777\nok string true\n");
}

TEST_F(HeadlessProgram, ADamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "save.db") << "this is not a database, but somebody's progress";
    const ProgramRun run = play("prefs get coins\nquit\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "ok int 50000\nok\n");
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir_ / "data"))
        kept = kept || entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0;
    EXPECT_TRUE(kept);
    EXPECT_NE(stderrText().find("corrupt"), std::string::npos) << stderrText();
}

TEST_F(HeadlessProgram, BadFlagsAndADataFolderThatIsAFileFailClearly) {
    const ProgramRun bad = play("quit\n", "--seed notanumber");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_EQ(bad.out, "");

    std::ofstream(dir_ / "file") << "x";
    const std::string command = std::string(GLIM_GAME_BINARY) + " --headless --data-dir " + (dir_ / "file").string() +
                                " < /dev/null 2> " + (dir_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(stderrText().find("not a folder"), std::string::npos) << stderrText();
}

TEST_F(HeadlessProgram, ListsWhatWentToOutsideServices) {
    const ProgramRun run = play("tap maxBetButton\nanalytics\ntap spinButton\nadvance 2.5\nnotifications\nads\nquit\n");
    EXPECT_EQ(run.exitCode, 0);
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // The first launch schedules 18 reminders; the spin adds the mana-full one.
    ASSERT_EQ(all.size(), 27u) << run.out;
    EXPECT_EQ(all[1], "ok 1");
    EXPECT_EQ(all[2], "maxBetClicked");
    EXPECT_EQ(all[5], "ok 19");
    EXPECT_NE(all[6].find(" reminder2 {\"title\":\"Free coins and offerings\""), std::string::npos) << all[6];
    EXPECT_NE(all[24].find("channel_id {\"title\":\"Full Mana\""), std::string::npos) << all[24];
    EXPECT_EQ(all[25], "ok 0");  // the first interstitial comes on the second spin
    std::ifstream events(dir_ / "data" / "analytics.jsonl");
    std::string first;
    std::getline(events, first);
    EXPECT_NE(first.find("\"event\":\"maxBetClicked\""), std::string::npos) << first;
}

// Runs the whole command line through the shell; returns the exit code (124 when timeout ended it).
int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(HeadlessProgram, WithoutADisplayTheWindowSaysSoAndExits) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " +
                                std::string(GLIM_GAME_BINARY) + " --data-dir " + (dir_ / "data").string() +
                                " < /dev/null 2> " + (dir_ / "stderr.txt").string();
    EXPECT_EQ(shell(command), 1);
    EXPECT_NE(stderrText().find("no display"), std::string::npos) << stderrText();
    EXPECT_NE(stderrText().find("--headless"), std::string::npos) << stderrText();
}

// A FIFO as the settings file used to block start-up until someone wrote to it.
TEST_F(HeadlessProgram, ASettingsPathThatIsNoFileIsNamedAndTheGameStarts) {
    const fs::path fifo = dir_ / "settings.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& path : {fifo, dir_ / "missing.toml", fs::path("/dev/zero")}) {
        const ProgramRun run = play("prefs get coins\n", "--settings " + path.string());
        EXPECT_EQ(run.exitCode, 0) << path;
        EXPECT_EQ(run.out, "ok int 50000\n") << path;
        EXPECT_NE(stderrText().find(path.string()), std::string::npos) << stderrText();
    }
}

TEST_F(HeadlessProgram, VersionAndHelp) {
    FILE* pipe = ::popen((std::string(GLIM_GAME_BINARY) + " --version").c_str(), "r");
    char buffer[256] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(std::string(buffer, n).rfind("glimmerhold ", 0), 0u);
    EXPECT_EQ(std::system((std::string(GLIM_GAME_BINARY) + " --help > /dev/null").c_str()), 0);
}

} // namespace
