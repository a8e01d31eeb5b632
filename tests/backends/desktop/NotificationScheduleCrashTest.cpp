// A frame's preferences and its changes to the notification schedule reach the save together:
// killed at any moment, or stopped by a full disk, the save holds the prefs and the schedule of
// one and the same frame. The spin's own case: the mana-full notification is cancelled and
// scheduled again, and its id is kept in the prefs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "backends/desktop/NotificationSchedule.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "support/KillRound.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIdKey = "lastSpinFullNotificationSentId";

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "glim-frame-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] fs::path save() const { return root_ / "save.db"; }

private:
    fs::path root_;
};

// The save as the game holds it: the preference store and the schedule beside it.
struct Game {
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<NotificationSchedule> schedule;

    static Game open(const fs::path& file, SqlitePrefs::Options options = {}) {
        Game game;
        auto opened = SqlitePrefs::open(file, options);
        if (!opened) return game;
        game.prefs = std::move(opened).value();
        game.schedule = NotificationSchedule::open(game.prefs->database());
        return game;
    }
    // What the end of a frame does to the save: the game's flush, then the notifications' (which
    // finds nothing left to write).
    Result<void> endFrame() {
        auto saved = prefs->flush();
        schedule->flush();
        return saved;
    }
    // A spin: the mana-full notification of the last spin is replaced by this one's.
    void replaceManaFull(const std::string& title) {
        const std::int32_t old = prefs->getInt(kIdKey, -1);
        if (old != -1) schedule->remove(old);
        ScheduleEntry entry;
        entry.channelId = "channel_id";
        entry.notification.title = title;
        entry.notification.text = "Your mana bar is full.";
        entry.dueUnixMs = 1'767'229'200'000;
        prefs->setInt(kIdKey, schedule->add(entry));
    }
};

// The first column of each row, read as the next start would find the file, but without a
// checkpoint, so a -wal left by a killed game stays for the next one to replay; "error: ..." as
// the only row when the query fails.
std::vector<std::string> query(const fs::path& file, const char* sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"error: cannot open"};
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows.emplace_back(text ? text : "NULL");
        }
    }
    if (rc != SQLITE_DONE) rows = {std::string("error: ") + sqlite3_errmsg(db)};
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// What the save holds of the mana-full notification: the id the prefs remember and the
// schedule's rows as "id title".
struct Found {
    std::string frame;
    std::string rememberedId;
    std::vector<std::string> scheduled;
};

Found find(const fs::path& file) {
    Found found;
    const auto frame = query(file, "SELECT value FROM prefs WHERE key = 'frame'");
    const auto id = query(file, "SELECT value FROM prefs WHERE key = 'lastSpinFullNotificationSentId'");
    found.frame = frame.empty() ? "none" : frame.front();
    found.rememberedId = id.empty() ? "none" : id.front();
    found.scheduled = query(file, "SELECT id || ' ' || title FROM notification_schedule ORDER BY id");
    return found;
}

// Each frame replaces the mana-full notification, commits, and only then tells the parent.
[[noreturn]] void playFrames(const fs::path& file, int reportTo) {
    Game game = Game::open(file);
    if (!game.prefs) _exit(3);
    if (game.prefs->report().repaired) _exit(4);
    std::int32_t frame = game.prefs->getInt("frame");
    for (;;) {
        ++frame;
        game.prefs->setInt("frame", frame);
        game.replaceManaFull("frame " + std::to_string(frame));
        if (!game.endFrame()) _exit(5);
        if (write(reportTo, &frame, sizeof frame) != sizeof frame) _exit(6);
    }
}

TEST(NotificationScheduleInTheSave, KilledAnywhereLeavesThePrefsAndTheScheduleOfOneFrame) {
    TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifeMicroseconds(0, 8000);

    std::int32_t reported = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < 120; ++round) {
        const std::int32_t before = reported;
        // Every other round waits for a committed frame; the others may kill during the opening.
        const testing::KillRound killed =
            testing::killMidFrames([&](int reportTo) { playFrames(folder.save(), reportTo); }, reported, round % 2 == 0,
                                   std::chrono::microseconds(lifeMicroseconds(rng)));
        ASSERT_TRUE(killed.killed) << "round " << round << ": the child stopped by itself, code " << killed.exitCode;
        reported = killed.reported;
        roundsWithProgress += reported > before;

        const Found found = find(folder.save());
        if (found.frame == "none") {
            // Killed before the first frame's commit: nothing scheduled either.
            ASSERT_TRUE(found.scheduled.empty() || found.scheduled.front().rfind("error: no such table", 0) == 0)
                << "round " << round << ": " << found.scheduled.front();
            continue;
        }
        ASSERT_EQ(found.scheduled, std::vector<std::string>{found.rememberedId + " frame " + found.frame})
            << "round " << round << ": the prefs are of frame " << found.frame << " and remember notification "
            << found.rememberedId;
        const std::int32_t saved = std::stoi(found.frame);
        ASSERT_GE(saved, reported) << "round " << round << ": a reported frame was lost";
        ASSERT_LE(saved, reported + 1) << "round " << round;
        reported = saved;
    }
    EXPECT_GT(roundsWithProgress, 30);
}

TEST(NotificationScheduleInTheSave, AFrameTheDiskCannotHoldLeavesNeitherItsPrefsNorItsNotifications) {
    TempFolder folder;
    {
        Game game = Game::open(folder.save(), {.maxPageCount = 16});
        ASSERT_TRUE(game.prefs);
        game.prefs->setInt("frame", 1);
        game.replaceManaFull("frame 1");
        ASSERT_TRUE(game.endFrame());
        const Found first = find(folder.save());

        // Too large for the disk: this frame's notification must not reach the save without it.
        game.prefs->setInt("frame", 2);
        game.prefs->setString("note", std::string(200 * 1024, 'x'));
        game.replaceManaFull("frame 2");
        auto full = game.endFrame();
        ASSERT_FALSE(full);
        EXPECT_NE(full.error().find("not saved:"), std::string::npos) << full.error();
        const Found crashNow = find(folder.save());
        EXPECT_EQ(crashNow.frame, "1");
        EXPECT_EQ(crashNow.scheduled, first.scheduled) << "the prefs remember notification " << crashNow.rememberedId;

        // Room again: the frames held back go in with the next one.
        game.prefs->setString("note", "short");
        game.prefs->setInt("frame", 3);
        ASSERT_TRUE(game.endFrame());
    }
    const Found found = find(folder.save());
    EXPECT_EQ(found.frame, "3");
    EXPECT_EQ(found.scheduled, std::vector<std::string>{found.rememberedId + " frame 2"});
}

} // namespace
} // namespace glim
