// The headless game on a save that fills up: later frames keep trying, and quit says what was
// not saved instead of answering ok.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessLoop.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/FakeDeviceClock.h"
#include "platform/Log.h"
#include "session/GameSession.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// Plays scripts through runHeadless in this process, against an SQLite save too small for the text
// one command puts in it. The fixture's play opens the capped save, gives it to a GameSession and
// returns the exit code with the answer lines. The session is local to play, so it is gone before
// reopened opens the same file without the cap and reads what reached the disk. The tests then
// compare three views of one run: the answers, the exit code and the stored values.
class SaveAtQuit : public ::testing::Test {
protected:
    struct Run {
        // Stays -1 when play could not open the save, which matches neither of the codes the tests
        // expect, 0 and 1.
        int exitCode = -1;
        std::vector<std::string> answers;
    };

    // Plays the script on a save capped at a few pages: one long text fills it.
    Run play(const std::string& script) {
        // With SQLite's default 4096-byte pages the cap is 32 KiB, so the 60 KiB text cannot fit,
        // while small values still can.
        auto save = SqlitePrefs::open(root_ / "save.db", {.maxPageCount = 8});
        EXPECT_TRUE(save.ok()) << (save.ok() ? "" : save.error());
        if (!save.ok()) return {};
        GameServices services;
        services.prefs = std::move(save).value();
        services.deviceClock = std::make_unique<FakeDeviceClock>();
        GameSession session(std::move(services), MainScreenSettings{});
        std::istringstream in(script);
        std::ostringstream out;
        Run run;
        run.exitCode = runHeadless(session, in, out);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) run.answers.push_back(line);
        return run;
    }

    // Gives one text per key, in the order asked: "missing" for an absent key, decimal digits for
    // an int, and the first 10 characters of a string, which keeps the long text out of failure
    // messages.
    std::vector<std::string> reopened(const std::vector<std::string>& keys) {
        std::vector<std::string> values;
        auto save = SqlitePrefs::open(root_ / "save.db");
        // The error takes the place of the values, so the caller's comparison fails and prints it.
        if (!save.ok()) return {save.error()};
        for (const auto& key : keys) {
            const auto value = save.value()->find(key);
            if (!value) values.push_back("missing");
            else if (const auto* n = std::get_if<std::int32_t>(&*value)) values.push_back(std::to_string(*n));
            else values.push_back(std::get<std::string>(*value).substr(0, 10));
        }
        return values;
    }

    testing::TempFolder root_;
    const std::string longText_ = std::string(60 * 1024, 'x');  // under the protocol's line cap
};

TEST_F(SaveAtQuit, AFullSaveAtQuitNamesTheUnsavedKeysAndFails) {
    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    const Run run = play("prefs set-int coins 5\nprefs set-string challengeDay " + longText_ +
                         "\nadvance 0.5\nprefs set-int spins 7\nquit\n");
    // One answer per command: coins, challengeDay, advance, spins, quit. Index 3 is thus the set
    // made after the save filled.
    ASSERT_EQ(run.answers.size(), 5u);
    EXPECT_EQ(run.answers[3], "ok") << "the game plays on while the disk is full";
    EXPECT_EQ(run.answers[4].rfind("error ", 0), 0u) << run.answers[4];
    EXPECT_NE(run.answers[4].find("full"), std::string::npos) << run.answers[4];
    // The closing parenthesis is part of the search: the list must end at spins, and coins, saved
    // earlier, must not be in it.
    EXPECT_NE(run.answers[4].find("not saved: challengeDay, spins)"), std::string::npos) << run.answers[4];
    EXPECT_EQ(run.exitCode, 1);

    int errors = 0;
    for (const auto& line : log.lines) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 2) << "once when the disk fills, once when leaving with changes unsaved";
    // What went in before the disk filled stays; what came after is not half there.
    EXPECT_EQ(reopened({"coins", "challengeDay", "spins"}), (std::vector<std::string>{"5", "missing", "100"}));
}

TEST_F(SaveAtQuit, RoomAgainBeforeQuitSavesEverythingAndQuitsCleanly) {
    // Monday replaces the long text before quit, so the pending changes now fit and spins goes in
    // with them.
    const Run run = play("prefs set-string challengeDay " + longText_ +
                         "\nprefs set-int spins 7\nadvance 0.5\nprefs set-string challengeDay Monday\nquit\n");
    ASSERT_EQ(run.answers.size(), 5u);
    EXPECT_EQ(run.answers[4], "ok");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(reopened({"challengeDay", "spins"}), (std::vector<std::string>{"Monday", "7"}));
}

TEST_F(SaveAtQuit, EndOfInputWithUnsavedChangesFailsToo) {
    // The script has no quit, so the exit code is the one place left to report the loss.
    const Run run = play("prefs set-string challengeDay " + longText_ + "\n");
    EXPECT_EQ(run.answers, std::vector<std::string>{"ok"});
    EXPECT_EQ(run.exitCode, 1);
}

} // namespace
} // namespace glim
