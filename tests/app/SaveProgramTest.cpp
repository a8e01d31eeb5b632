// The real glimmerhold program on data folders and saves that are not as it left them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "app/DataFolder.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using testing::Unprivileged;

// A run of the game: its answers, one a line, beside what the program gave back.
struct GameRun : glim::testing::ProgramRun {
    std::vector<std::string> answers;
};

// Runs the built game as a separate process, so that exit codes, stderr and file permissions are
// the real ones. Tests usually make a save with savedFolder, alter it or its folder while no game
// is running, then play again and look at the answers, the error text and the files left behind.
class SaveProgram : public ::testing::Test {
protected:
    // Group and others get search permission without read: a run under another user id can reach a
    // folder inside root_ by its name but cannot list root_ itself.
    void SetUp() override {
        // Readable by the ordinary user some runs drop to.
        fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }

    // Runs the game headless on the folder with the script on stdin, through the program and
    // arguments of prefix when there are any.
    GameRun play(const fs::path& folder, const std::string& script, const std::vector<std::string>& prefix = {}) {
        // The prefix goes first because its first word is the program that gets started; the game
        // and its flags follow as that program's arguments. With an empty prefix the game is
        // started directly.
        std::vector<std::string> argv = prefix;
        argv.insert(argv.end(), {GLIM_GAME_BINARY, "--headless", "--data-dir", folder.string()});
        GameRun run{glim::testing::runProgram(argv, script), {}};
        run.answers = run.lines();
        return run;
    }

    // A save the game wrote, with 777 coins.
    fs::path savedFolder() {
        const fs::path folder = root_ / "data";
        const GameRun first = play(folder, "prefs set-int coins 777\nquit\n");
        // A soft check, so the folder is returned even when the first run failed and the test goes
        // on to show its own failures.
        EXPECT_EQ(first.exitCode, 0) << first.err;
        return folder;
    }

    // Takes several statements separated by semicolons. A failed ASSERT returns from this helper
    // alone; the calling test carries on.
    static void edit(const fs::path& save, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        // SQLite leaves message null when the statements succeed, hence the test before printing
        // it; sqlite3_free accepts null.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    // The search resumes one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    static std::size_t count(const std::string& text, const std::string& words) {
        std::size_t n = 0;
        for (auto at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++n;
        return n;
    }

    // Names of the direct entries, sorted because directory_iterator promises no order and callers
    // compare whole lists.
    static std::vector<std::string> files(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs the program as an ordinary user when the tests run as root.
    static std::vector<std::string> unprivileged() {
        // Root is not held back by permission bits, so a read-only folder would be writable to it.
        // Any other user is already bound by them and needs no prefix.
        if (::geteuid() != 0) return {};
        const Unprivileged user = Unprivileged::user();
        return {"setpriv", "--reuid=" + std::to_string(user.uid), "--regid=" + std::to_string(user.gid), "--clear-groups"};
    }

    testing::TempFolder root_;
};

TEST_F(SaveProgram, ValuesStoredUnderAnotherTypeKeepTheProgress) {
    const fs::path folder = savedFolder();
    // Were these read as missing, the first-run seeding would put 50000 coins over the 777.
    edit(folder / "save.db", "UPDATE prefs SET value = '777' WHERE key = 'coins';"
                             "UPDATE prefs SET value = 1 WHERE key = 'hasInited'");
    // The text '777' comes back as an int and the integer 1 as the string true: a value that
    // converts to its key's type is converted and kept.
    const GameRun run = play(folder, "prefs get coins\nprefs get hasInited\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.answers, (std::vector<std::string>{"ok int 777", "ok string true", "ok"}));
    EXPECT_NE(run.err.find("\"coins\" held the text '777' and reads as 777"), std::string::npos) << run.err;

    // This text converts to no number. The game still starts, but coins is back at the first-run
    // 50000, and the save that held the text is set aside under another name.
    edit(folder / "save.db", "UPDATE prefs SET value = 'lots' WHERE key = 'coins'");
    const GameRun junk = play(folder, "prefs get coins\nquit\n");
    EXPECT_EQ(junk.exitCode, 0) << junk.err;
    EXPECT_EQ(junk.answers, (std::vector<std::string>{"ok int 50000", "ok"}));
    EXPECT_NE(junk.err.find("\"coins\" holds the text 'lots'"), std::string::npos) << junk.err;
    EXPECT_EQ(count(junk.err, "save.db.corrupt-"), 1u) << junk.err;
    // The save kept aside is the one with the player's value in it.
    const auto names = files(folder);
    // regex_match needs the whole name to fit: save.db.corrupt-, eight digits, T, six digits, Z. A
    // file with a further suffix would not count.
    const auto kept = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return std::regex_match(name, std::regex(R"(save\.db\.corrupt-\d{8}T\d{6}Z)"));
    });
    ASSERT_NE(kept, names.end());
    sqlite3* db = nullptr;
    // Opened read-only so that a wrong path fails here; plain sqlite3_open would create an empty
    // database instead.
    ASSERT_EQ(sqlite3_open_v2((folder / *kept).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coins'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before sqlite3_finalize releases it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "lots");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SaveProgram, AReadOnlyFolderPlaysSaysOnceThatNothingIsSavedAndQuitNamesTheChanges) {
    const fs::path folder = savedFolder();
    Unprivileged::handOver(folder);
    // Listed before the run and compared at the end by name: the game must leave no journal, lock
    // or copy in the folder.
    const auto before = files(folder);
    // fs::permissions replaces the whole mode by default, so leaving out the write bits takes them
    // away from owner, group and others alike.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const GameRun run = play(folder, "prefs get coins\nprefs set-int coins 5\nadvance 1\nprefs get coins\nquit\n",
                                unprivileged());
    ASSERT_EQ(run.answers.size(), 5u) << run.err;
    EXPECT_EQ(run.answers[0], "ok int 777");
    // The new value is readable although it cannot be stored: the session keeps the change in
    // memory, and quit then names it as lost.
    EXPECT_EQ(run.answers[3], "ok int 5");
    EXPECT_EQ(run.answers[4].rfind("error ", 0), 0u) << run.answers[4];
    EXPECT_NE(run.answers[4].find("not saved: coins"), std::string::npos) << run.answers[4];
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(count(run.err, "nothing will be saved"), 1u) << run.err;
    EXPECT_EQ(files(folder), before);
}

// A limit of 40 KiB on file size makes writes fail as a full disk does, for root too; the signal
// the limit raises is ignored so the write itself fails.
const std::vector<std::string> kFileSizeLimit{"bash", "-c", "trap '' XFSZ; ulimit -f 40; exec \"$0\" \"$@\""};

TEST_F(SaveProgram, WritesThatFailMidGameAreSaidOnceAndQuitNamesWhatIsLost) {
    const fs::path folder = savedFolder();
    std::string script = "tap spinButton\nadvance 3\n";
    // The letter changes from one round to the next, wrapping to 'a' after 26, so every set is a
    // real change that has to be written, and the advance after it gives the game frames in which
    // to try.
    for (int i = 0; i < 30; ++i) script += "prefs set-string challengeDay " + std::string(4000, 'a' + i % 26) + "\nadvance 0.1\n";
    script += "quit\n";
    // bash -c takes the first word after its script as $0, so the game's path lands there and its
    // flags in "$@"; exec then runs the game under the limit.
    const GameRun run = play(folder, script, kFileSizeLimit);
    // Two opening commands, 30 rounds of two and the quit make 63 answers. Index 61 is the last
    // advance and 62 the quit.
    ASSERT_EQ(run.answers.size(), 63u) << run.err;
    EXPECT_EQ(run.answers[61], "ok") << "the game plays on";
    EXPECT_EQ(run.answers[62].rfind("error could not write the save", 0), 0u) << run.answers[62];
    // Both parentheses are matched, so challengeDay must stand alone: what the spin changed was
    // stored before writes began to fail.
    EXPECT_NE(run.answers[62].find("(not saved: challengeDay)"), std::string::npos) << run.answers[62];
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(count(run.err, "keeps trying"), 1u) << "said when it starts, not at every frame: " << run.err;
}

TEST_F(SaveProgram, ASaveThatIsNotARegularFileIsRefusedWithoutOpeningIt) {
    // The first member serves three times: as the trace label, the folder's name and the word
    // expected after "is a" in the error. The device case is a symlink, so the game has to judge
    // the link's target.
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"FIFO", [](const fs::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& save) { fs::create_directory(save); }},
        {"device", [](const fs::path& save) { fs::create_symlink("/dev/null", save); }},
    };
    for (const auto& [kind, make] : cases) {
        SCOPED_TRACE(kind);
        const fs::path folder = root_ / kind;
        fs::create_directories(folder);
        make(folder / "save.db");
        // Opening a FIFO to read waits for a writer and none exists here, so a game that opened it
        // would hang instead of exiting.
        const GameRun run = play(folder, "quit\n");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_TRUE(run.answers.empty());
        EXPECT_NE(run.err.find("is a " + std::string(kind)), std::string::npos) << run.err;
    }
}

TEST_F(SaveProgram, ASecondGameOnAHeldFolderNamesTheHolderAndExits) {
    const fs::path folder = root_ / "data";
    // The test process itself holds the folder. held must stay in scope while the game runs, and
    // the process id expected in the message is the test's own.
    auto held = DataFolder::open(folder);
    ASSERT_TRUE(held.ok()) << held.error();
    const GameRun run = play(folder, "prefs set-int coins 1\nquit\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.answers.empty());
    EXPECT_NE(run.err.find("in use by another game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(folder / "save.db"));
}

TEST_F(SaveProgram, AFolderThatCannotBeUsedExits1) {
    std::ofstream(root_ / "file") << "x";
    fs::create_directories(root_ / "readOnly");
    fs::create_directories(root_ / "readOnlyParent");
    // The modes set next leave bits for the owner alone, so the folders are handed over first for
    // the ordinary user's runs to meet them as owner.
    Unprivileged::handOver(root_.path());
    fs::permissions(root_ / "readOnly", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(root_ / "readOnlyParent", fs::perms::owner_read | fs::perms::owner_exec);
    // Path, whether to drop root, and the words expected. A path below a regular file fails for
    // root as well, so that case needs no other user. An empty read-only folder is refused, unlike
    // one that already holds a save, which can be played.
    const std::tuple<fs::path, bool, const char*> cases[] = {
        {root_ / "file" / "sub", false, "cannot create the data folder"},
        {root_ / "readOnly", true, "holds no save"},
        {root_ / "readOnlyParent" / "glimmerhold", true, "cannot create the data folder"},
    };
    for (const auto& [folder, asUser, words] : cases) {
        SCOPED_TRACE(folder.string());
        const GameRun run = play(folder, "quit\n", asUser ? unprivileged() : std::vector<std::string>{});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_TRUE(run.answers.empty());
        EXPECT_NE(run.err.find(words), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace glim
