// The real glimmerhold program, headless, driven by a script on stdin.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using glim::testing::ProgramRun;
using glim::testing::runProgram;

// Runs the game as a child process and judges it from outside, by its exit code, its answers, its
// stderr and the files it leaves in the data folder. Tests pass a script and extra flags to play,
// which fixes the common arguments and goes through keepStderr, so stderrText speaks for the
// latest run made that way. GoogleTest builds a new fixture for each test, but launches within one
// test share dir_ and so the same save. Tests needing other arguments call runProgram directly.
class HeadlessProgram : public ::testing::Test {
protected:

    // Runs the game with the script on stdin; stdout is the answers only. A hang (a FIFO read at
    // start-up) fails the test rather than stalling the suite.
    ProgramRun play(const std::string& script, const std::vector<std::string>& flags = {}) {
        std::vector<std::string> argv{GLIM_GAME_BINARY, "--headless", "--data-dir", (dir_ / "data").string()};
        argv.insert(argv.end(), flags.begin(), flags.end());
        return keepStderr(runProgram(argv, script));
    }
    // Takes the run by value and copies its stderr before handing it on, so a test can keep just
    // the result and still print the log when an expectation fails. A bare runProgram call leaves
    // err_ as it was.
    ProgramRun keepStderr(ProgramRun run) {
        err_ = run.err;
        return run;
    }

    // What the last run wrote to stderr.
    const std::string& stderrText() const { return err_; }

    glim::testing::TempFolder dir_;
    std::string err_;
};

TEST_F(HeadlessProgram, AnswersEachCommandAndKeepsTheSaveAcrossLaunches) {
    const ProgramRun first = play("prefs get coins\nprefs set-int coins 777\nbogus\nadvance 0.5\nquit\nprefs get coins\n");
    EXPECT_EQ(first.exitCode, 0);
    // Six commands but five answers: quit gets its own ok and ends the reading, so the last prefs
    // get is never answered. The unknown command costs one error line and the script goes on.
    EXPECT_EQ(first.out, "ok int 50000\nok\nerror unknown command: bogus\nok\nok\n");
    EXPECT_TRUE(fs::exists(dir_ / "data" / "save.db"));

    // End of input acts as quit; the second launch finds what the first saved.
    const ProgramRun second = play("prefs get coins\nprefs get hasInited\n");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, "ok int 777\nok string true\n");
}

TEST_F(HeadlessProgram, ADamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    fs::create_directories(dir_ / "data");
    // The folder must exist first, as ofstream does not create it. The temporary stream is closed
    // at the end of this statement, so the text is on disk before the game starts.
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
    const ProgramRun bad = play("quit\n", {"--seed", "notanumber"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_EQ(bad.out, "");

    std::ofstream(dir_ / "file") << "x";
    // Calls runProgram itself because play would pass dir_ / "data" as the data folder, and here
    // the path has to be an existing regular file.
    const ProgramRun onFile = keepStderr(runProgram({GLIM_GAME_BINARY, "--headless", "--data-dir", (dir_ / "file").string()}));
    EXPECT_EQ(onFile.exitCode, 1);
    EXPECT_NE(stderrText().find("not a folder"), std::string::npos) << stderrText();
}

TEST_F(HeadlessProgram, ListsWhatWentToOutsideServices) {
    const ProgramRun run = play("tap maxBetButton\nanalytics\ntap spinButton\nadvance 2.5\nnotifications\nads\nquit\n");
    EXPECT_EQ(run.exitCode, 0);
    // How the indexes below come about: tap 0, analytics 1 with its event at 2, tap 3, advance 4,
    // notifications 5 with 19 lines at 6 to 24, ads 25 with five slots at 26 to 30, quit 31. That
    // makes 32, and the size is asserted first because a shorter list would be indexed past its
    // end.
    const std::vector<std::string> all = run.lines();
    // The first launch schedules 18 reminders; the spin adds the mana-full one.
    ASSERT_EQ(all.size(), 32u) << run.out;
    EXPECT_EQ(all[1], "ok 1");
    EXPECT_EQ(all[2], "maxBetClicked");
    EXPECT_EQ(all[5], "ok 19");
    EXPECT_NE(all[6].find(" reminder2 {\"title\":\"Free coins and offerings\""), std::string::npos) << all[6];
    EXPECT_NE(all[24].find("channel_id {\"title\":\"Full Mana\""), std::string::npos) << all[24];
    // One line a slot; the first interstitial comes on the second spin.
    EXPECT_EQ(all[25], "ok 5");
    EXPECT_EQ(all[26], "interstitial loaded shown 0 house-interstitial");
    std::ifstream events(dir_ / "data" / "analytics.jsonl");
    std::string first;
    std::getline(events, first);
    EXPECT_NE(first.find("\"event\":\"maxBetClicked\""), std::string::npos) << first;
}

TEST_F(HeadlessProgram, WithoutADisplayTheWindowSaysSoAndExits) {
    // env -u removes the variables that would let a window open on a desktop machine, so the
    // result does not depend on where the suite runs.
    const ProgramRun run = keepStderr(runProgram({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                                  GLIM_GAME_BINARY, "--data-dir", (dir_ / "data").string()},
                                                 "", std::chrono::seconds(20)));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(stderrText().find("no display"), std::string::npos) << stderrText();
    EXPECT_NE(stderrText().find("--headless"), std::string::npos) << stderrText();
}

// A FIFO as the settings file used to block start-up until someone wrote to it.
TEST_F(HeadlessProgram, ASettingsPathThatIsNoFileIsNamedAndTheGameStarts) {
    const fs::path fifo = dir_ / "settings.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Three ways a path can be no settings file: a FIFO without a writer blocks a plain open for
    // reading, a missing file cannot be opened, and /dev/zero never reaches an end.
    for (const fs::path& path : {fifo, dir_ / "missing.toml", fs::path("/dev/zero")}) {
        const ProgramRun run = play("prefs get coins\n", {"--settings", path.string()});
        EXPECT_EQ(run.exitCode, 0) << path;
        EXPECT_EQ(run.out, "ok int 50000\n") << path;
        EXPECT_NE(stderrText().find(path.string()), std::string::npos) << stderrText();
    }
}

// The unlock and the star reward as a player does them, through the protocol only.
TEST_F(HeadlessProgram, UnlocksDogecoinSwitchesBackAndCollectsAStar) {
    // A launch of its own puts the coins and the Shiba count in the save, so the next one loads
    // them at start-up. The unlock uses up both amounts exactly, which is why the first two
    // answers expected below are 0.
    ASSERT_EQ(play("prefs set-int coins 80000\nprefs set-int ShibacoinCount 6000\nquit\n").exitCode, 0);
    const std::string rows = "modals/coinProgressionModal/scrollView/content/scrollviewContent/";
    const ProgramRun run = play(
        "tap cryptoMapButton\nadvance 0.2\n"
        "tap " + rows + "Dogecoin/buyImage/unlockButton\nadvance 2.2\n"
        "prefs get coins\nprefs get ShibacoinCount\nprefs get coinProgressionIndex\nget cryptoImage sprite\n"
        "active modals/levelingUpModal\ntext modals/levelingUpModal/nextLevelText\n"
        "text modals/levelingUpModal/maxBetIncreasedText\nanalytics\n"
        "advance 6\nactive modals/levelingUpModal\n"
        "tap increaseMultiplierButton\ntext multiplierText\ntap increaseMultiplierButton\ntext multiplierText\n"
        // The map opens on the next unlock; Shiba is down the list.
        "tap cryptoMapButton\nadvance 0.2\nwheel 540 900 -100\ntap " + rows + "Shiba\nadvance 2.2\n"
        "prefs get currentCryptoIndex\nget cryptoImage sprite\n"
        "prefs set-int ShibacoinCount 6000\ntap coinCollectionButton\nadvance 0.2\n"
        "tap modals/coinCollectionModal/closeButton\nadvance 0.2\nactive coinCollectionButton/dot\n"
        "tap coinCollectionButton\nadvance 0.2\ntap modals/coinCollectionModal/coinCounterShiba\nadvance 0.2\n"
        "tap modals/cryptoRewardModal/rewardLineOneStar\nprefs get hasCollectedReward1StarShiba\n"
        "tap modals/cryptoRewardModal/closeButton\ntap modals/coinCollectionModal/closeButton\nadvance 0.2\n"
        "active coinCollectionButton/dot\nquit\n");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> answers;
    // Drops the bare ok of taps and advances. A step that fails answers with something else, so it
    // stays in the list and breaks the comparison at its place in the script.
    for (const std::string& line : run.lines())
        if (line != "ok") answers.push_back(line);
    // In script order. The second multiplier tap leaves X2 as it is. The dot is still true after
    // the collection is closed with the star untaken, and false once the star has been collected.
    const std::vector<std::string> expected{
        "ok int 0", "ok int 0", "ok int 1", "ok crypto/dogecoin", "ok true", "ok 1", "ok Max bet increased!",
        "ok 1", "levelUp {\"level\":1}", "ok false", "ok X2", "ok X2", "ok int 0", "ok crypto/shiba", "ok true",
        "ok string true", "ok false"};
    EXPECT_EQ(answers, expected) << run.out;
}

TEST_F(HeadlessProgram, VersionAndHelp) {
    const ProgramRun version = runProgram({GLIM_GAME_BINARY, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 matches at the start only, so the test holds whatever version follows
    // the name.
    EXPECT_EQ(version.out.rfind("glimmerhold ", 0), 0u);
    EXPECT_EQ(runProgram({GLIM_GAME_BINARY, "--help"}).exitCode, 0);
}

} // namespace
