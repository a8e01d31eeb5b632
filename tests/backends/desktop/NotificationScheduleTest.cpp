// The schedule kept in the save's database: what survives reopening, ids that are never given
// out twice, and tables that are damaged or a save that cannot be written costing a log line.
#include <gtest/gtest.h>

#include "support/Unprivileged.h"
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/desktop/NotificationSchedule.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// Builds an entry whose text follows from its title. The local fire time is the same for all and
// has nothing to do with dueMs, and the id is left at its default, because add() hands out the
// real one.
ScheduleEntry entry(std::string title, std::int64_t dueMs, std::string channel = "channel_id") {
    ScheduleEntry e;
    e.channelId = std::move(channel);
    e.notification.title = std::move(title);
    // Reads the stored title, as the parameter was moved from on the line above.
    e.notification.text = "text of " + e.notification.title;
    e.notification.fireTime = DateTime::fromDate(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Local);
    e.dueUnixMs = dueMs;
    return e;
}

// Fixture whose save is a real SQLite file in a temporary folder. Tests open a schedule on it,
// change it in a scope that ends by closing it, and open it again to see what was kept; execRaw()
// reaches the same file from a second connection to damage it.
class NotificationScheduleTest : public ::testing::Test {
protected:
    NotificationScheduleTest() { save = freshSave("save.db"); }

    // The game opens the preference store first; it makes the file.
    [[nodiscard]] fs::path freshSave(const std::string& name) const {
        const fs::path file = root / name;
        // The opened store is a temporary, closed again by the end of this statement, so the file
        // exists and no connection to it is left.
        if (!SqlitePrefs::open(file)) std::abort();
        return file;
    }

    void execRaw(const std::string& sql) const { execRaw(save, sql); }
    // Opens a connection of its own, so the SQL arrives as if from another process, even while a
    // schedule has the file open. ASSERT_EQ needs a function that returns void and leaves just
    // this function, not the test.
    static void execRaw(const fs::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    testing::TempFolder root;
    fs::path save;
};

TEST_F(NotificationScheduleTest, EverythingSurvivesReopening) {
    const NotificationChannel wheel{"channel_id_wheel", "Default Channel Wheel", "Generic notifications",
                                    NotificationImportance::High};
    ScheduleEntry full = entry("Full Mana", 1'767'229'200'000);
    full.notification.smallIcon = "icon_0";
    full.notification.largeIcon = "icon_1";
    full.notification.fireTime = DateTime::fromDate(2026, 1, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // The title is SQL that would drop the prefs table if it were pasted into a statement. It must
    // come back unchanged, and the prefs are opened at the end to show that their table survived.
    ScheduleEntry quoted = entry("It's \"quoted\"; DROP TABLE prefs; --", 5);
    {
        auto schedule = NotificationSchedule::open(save);
        ASSERT_TRUE(schedule->isPersistent());
        schedule->registerChannel({"channel_id", "Default Channel", "Generic notifications", NotificationImportance::High});
        schedule->registerChannel(wheel);
        EXPECT_EQ(schedule->add(full), 1);
        EXPECT_EQ(schedule->add(quoted), 2);
    }
    auto reopened = NotificationSchedule::open(save);
    ASSERT_EQ(reopened->entries().size(), 2u);
    // add() returned 1 and 2 but the local entries still have their default ids, so these are
    // filled in before whole entries are compared.
    full.id = 1;
    quoted.id = 2;
    EXPECT_EQ(reopened->entries()[0], full);
    EXPECT_EQ(reopened->entries()[1], quoted);
    // One entry is Utc and the other Local, so a kind lost on the way to the save would show in
    // one of them.
    EXPECT_EQ(reopened->entries()[0].notification.fireTime.kind(), DateTimeKind::Utc);
    EXPECT_EQ(reopened->entries()[1].notification.fireTime.kind(), DateTimeKind::Local);
    ASSERT_EQ(reopened->channels().size(), 2u);
    EXPECT_EQ(reopened->channels()[0].id, "channel_id");
    EXPECT_EQ(reopened->channels()[1], wheel);

    // The preference store still recognises its save and keeps its values.
    auto prefs = SqlitePrefs::open(save);
    // Opened while the schedule still has the file open: both share one database, and the extra
    // tables must not make the store take its save for a damaged one.
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs.value()->report().repaired);
    prefs.value()->setInt("spins", 42);
    ASSERT_TRUE(prefs.value()->flush());
    EXPECT_EQ(SqlitePrefs::open(save).value()->getInt("spins"), 42);
}

TEST_F(NotificationScheduleTest, ChannelRegisteredAgainTakesTheNewValuesOnce) {
    NotificationChannel channel{"reminder2", "Default Channel", "Generic notifications", NotificationImportance::High};
    {
        auto schedule = NotificationSchedule::open(save);
        schedule->registerChannel(channel);
        // Registering the same values again must not add a second channel, and neither must a
        // changed description under the same id.
        schedule->registerChannel(channel);
        channel.description = "changed";
        schedule->registerChannel(channel);
        EXPECT_EQ(schedule->channels().size(), 1u);
    }
    auto reopened = NotificationSchedule::open(save);
    ASSERT_EQ(reopened->channels().size(), 1u);
    EXPECT_EQ(reopened->channels()[0].description, "changed");
}

TEST_F(NotificationScheduleTest, CancelledStaysCancelledAndIdsAreNeverReused) {
    {
        auto schedule = NotificationSchedule::open(save);
        EXPECT_EQ(schedule->add(entry("a", 1)), 1);
        EXPECT_EQ(schedule->add(entry("b", 2)), 2);
        EXPECT_EQ(schedule->add(entry("c", 3)), 3);
        // Removes the highest id and the lowest, so neither end of the remaining list gives away
        // which ids were used.
        EXPECT_TRUE(schedule->remove(3));
        EXPECT_TRUE(schedule->remove(1));
        // An id that is already gone and one that was never given out are both answered with
        // false.
        EXPECT_FALSE(schedule->remove(1));
        EXPECT_FALSE(schedule->remove(99));
    }
    {
        auto reopened = NotificationSchedule::open(save);
        ASSERT_EQ(reopened->entries().size(), 1u);
        EXPECT_EQ(reopened->entries()[0].notification.title, "b");
        // 3 was the last one and is gone, yet it was given out.
        EXPECT_EQ(reopened->add(entry("d", 4)), 4);
        EXPECT_TRUE(reopened->remove(2));
        EXPECT_TRUE(reopened->remove(4));
    }
    // The schedule is empty by now, so 5 cannot come from the highest stored row; it has to come
    // from a counter kept in the save.
    EXPECT_EQ(NotificationSchedule::open(save)->add(entry("e", 5)), 5);
}

TEST_F(NotificationScheduleTest, ForgottenOnesLeaveTheSaveAtTheFlush) {
    auto schedule = NotificationSchedule::open(save);
    schedule->add(entry("shown", 1));
    schedule->add(entry("waiting", 2));
    // Forgetting takes the entry out of memory at once but out of the save only at flush(). Until
    // then a second connection still reads both rows.
    EXPECT_TRUE(schedule->forget(1));
    EXPECT_FALSE(schedule->forget(1));
    EXPECT_EQ(schedule->entries().size(), 1u);
    // A crash now would find it again at the next start.
    EXPECT_EQ(NotificationSchedule::open(save)->entries().size(), 2u);
    schedule->flush();
    const auto reopened = NotificationSchedule::open(save);
    ASSERT_EQ(reopened->entries().size(), 1u);
    EXPECT_EQ(reopened->entries()[0].notification.title, "waiting");
}

TEST_F(NotificationScheduleTest, RunsOutOfIdsWithoutGivingOneTwice) {
    // The counter is set up by hand before the schedule opens, at the largest 32-bit signed
    // number. It holds the id to give out next, so one more notification fits and the one after it
    // gets -1.
    execRaw("CREATE TABLE notification_ids(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
            "INSERT INTO notification_ids VALUES('next', 2147483647);");
    MemoryLogSink log;
    ScopedLogSink installed(&log);
    {
        auto schedule = NotificationSchedule::open(save);
        EXPECT_EQ(schedule->add(entry("last", 1)), NotificationSchedule::kLastId);
        EXPECT_EQ(schedule->add(entry("one too many", 2)), -1);
        // The refused entry is not kept in memory either.
        EXPECT_EQ(schedule->entries().size(), 1u);
    }
    // The exhausted state is stored too: a new run must not start again at 1.
    EXPECT_EQ(NotificationSchedule::open(save)->add(entry("after reopening", 3)), -1);
    EXPECT_TRUE(log.contains("every notification id has been given out"));
}

TEST_F(NotificationScheduleTest, DamagedTablesAreStartedAgainAndSaySo) {
    struct Case {
        const char* what;
        const char* damage;
        // Of the two stored entries: a lost or reshaped schedule table leaves none, one unreadable
        // row leaves the other, and damage to the channels or the counter leaves both.
        std::size_t entriesLeft;
        // Null where no message is asked for.
        const char* logged;
    };
    const Case cases[] = {
        {"a table of another shape", "DROP TABLE notification_schedule; CREATE TABLE notification_schedule(x);", 0,
         "notification_schedule is not as expected"},
        {"a row that does not read back", "UPDATE notification_schedule SET fire_kind = 7 WHERE id = 2;", 1,
         "skipped 1 stored notification rows"},
        {"a channel table of another shape", "DROP TABLE notification_channels; CREATE TABLE notification_channels(id);",
         2, "notification_channels is not as expected"},
        {"a dropped schedule table", "DROP TABLE notification_schedule;", 0,
         "notification_schedule is missing from the save; it is created again empty, and the notifications it held are lost"},
        // Created again quietly: the ids go on after the pending ones.
        {"a lost id counter", "DROP TABLE notification_ids;", 2, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new file, so damage from one does not reach the next.
        const fs::path file = freshSave("damaged" + std::to_string(++n) + ".db");
        {
            auto schedule = NotificationSchedule::open(file);
            schedule->registerChannel({"channel_id", "n", "d", NotificationImportance::High});
            schedule->add(entry("kept", 1));
            schedule->add(entry("maybe damaged", 2));
        }
        // The schedule was closed at the end of the scope above, so this damage is found on
        // opening; the next test does it to an open one.
        execRaw(file, c.damage);
        MemoryLogSink log;
        ScopedLogSink installed(&log);
        auto schedule = NotificationSchedule::open(file);
        EXPECT_TRUE(schedule->isPersistent());
        EXPECT_EQ(schedule->entries().size(), c.entriesLeft);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        // Ids go on after every id still known.
        EXPECT_EQ(schedule->add(entry("new", 9)), 3);
        // The channels table may just have been made again, and registering has to work on it
        // without ending the test in an error.
        schedule->registerChannel({"channel_id", "n", "d", NotificationImportance::High});
        // Closes the schedule before the file is read again. The count of one more than was left
        // shows that the new entry really went into the repaired table, not just into memory.
        schedule.reset();
        EXPECT_EQ(NotificationSchedule::open(file)->entries().size(), c.entriesLeft + 1);
    }
}

TEST_F(NotificationScheduleTest, ATableLostWhileTheGameRunsIsWrittenBackFromMemory) {
    struct Case {
        const char* what;
        // Done by another connection while the schedule is open.
        const char* damage;
        // The game's next use of the schedule, if any, before it closes.
        void (*use)(NotificationSchedule&);
        const char* logged;
    };
    const Case cases[] = {
        {"the schedule dropped, then one added", "DROP TABLE notification_schedule",
         [](NotificationSchedule& s) { s.add(entry("added after", 99)); },
         "notification_schedule was lost from the save (no such table: notification_schedule); it is created again "
         "and the game's 19 pending notifications are written back to it"},
        {"the schedule of another shape, then one removed",
         "DROP TABLE notification_schedule; CREATE TABLE notification_schedule(x)",
         [](NotificationSchedule& s) { s.remove(5); }, "17 pending notifications are written back"},
        {"the schedule dropped, then the game closes", "DROP TABLE notification_schedule", nullptr,
         "18 pending notifications are written back"},
        {"the channels dropped, then one registered", "DROP TABLE notification_channels",
         [](NotificationSchedule& s) { s.registerChannel({"second", "n", "d", NotificationImportance::Low}); },
         "notification_channels was lost from the save"},
    };
    // Numbers the files, so each case starts from a save of its own.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = freshSave("lost" + std::to_string(++n) + ".db");
        MemoryLogSink log;
        std::vector<ScheduleEntry> held;
        std::vector<NotificationChannel> channels;
        std::int32_t nextId = 0;
        {
            // Installed before the schedule is opened, so it is destroyed after it. The case
            // without a next use logs its warning while the schedule closes, and that must still
            // land in this sink.
            ScopedLogSink installed(&log);
            auto schedule = NotificationSchedule::open(file);
            schedule->registerChannel({"channel_id", "n", "d", NotificationImportance::High});
            // Eighteen entries are the base of the numbers in the messages: one added after the
            // loss makes 19, one removed makes 17, and closing without a change leaves 18.
            for (int i = 1; i <= 18; ++i) schedule->add(entry("reminder " + std::to_string(i), i));
            // A new save is no lost one.
            EXPECT_TRUE(log.lines.empty());
            execRaw(file, c.damage);
            if (c.use) c.use(*schedule);
            EXPECT_TRUE(schedule->isPersistent());
            // What the game holds in memory is taken down before closing. The reopened schedule
            // must match it exactly, including the next id.
            held = schedule->entries();
            channels = schedule->channels();
            nextId = schedule->nextId();
        }
        // Checked after the scope, once the schedule has closed: one loss gives one warning, even
        // though using and closing the schedule both follow it.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].message.find(c.logged), std::string::npos) << log.lines[0].message;

        // A second sink for the reopening, which must be silent: the tables written back count as
        // whole, not as damaged.
        MemoryLogSink reopenLog;
        ScopedLogSink installed(&reopenLog);
        const auto reopened = NotificationSchedule::open(file);
        EXPECT_EQ(reopened->entries(), held);
        EXPECT_EQ(reopened->channels(), channels);
        EXPECT_EQ(reopened->nextId(), nextId);
        EXPECT_TRUE(reopenLog.lines.empty());
    }
}

TEST_F(NotificationScheduleTest, UnusableSaveKeepsTheScheduleInMemoryWithOneWarning) {
    struct Case {
        const char* what;
        fs::path file;
    };
    fs::create_directories(root / "notADatabase");
    {
        // The inner scope closes the stream, so the text is on disk before the schedule tries to
        // open it.
        std::ofstream junk(root / "junk.db");
        junk << "this is not a database file at all, only some text to fill the header";
    }
    const Case cases[] = {
        {"no save", root / "missing.db"},
        {"a folder", root / "notADatabase"},
        {"not a database", root / "junk.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryLogSink log;
        ScopedLogSink installed(&log);
        auto schedule = NotificationSchedule::open(c.file);
        EXPECT_FALSE(schedule->isPersistent());
        // Without a save the ids start at 1, and adding and removing work as usual for this run.
        EXPECT_EQ(schedule->add(entry("a", 1)), 1);
        EXPECT_EQ(schedule->add(entry("b", 2)), 2);
        EXPECT_TRUE(schedule->remove(1));
        EXPECT_EQ(schedule->entries().size(), 1u);
        EXPECT_TRUE(log.contains("kept in memory for this run only"));
        // Opening a schedule must not create the save; that is left to the preference store.
        EXPECT_FALSE(fs::exists(root / "missing.db"));
    }
}

TEST_F(NotificationScheduleTest, ReadOnlySaveIsReadAndChangesLastTheRun) {
    // The schedule is a temporary, closed at the end of the statement, so the entry is stored
    // before the file is made read-only.
    NotificationSchedule::open(save)->add(entry("stored", 1));
    testing::Unprivileged::handOver(root.path());
    fs::permissions(save, fs::perms::owner_read);
    // Root writes to read-only files, so the check runs as an ordinary user.
    testing::Unprivileged::run([this] {
        MemoryLogSink log;
        ScopedLogSink installed(&log);
        {
            auto schedule = NotificationSchedule::open(save);
            EXPECT_FALSE(schedule->isPersistent());
            ASSERT_EQ(schedule->entries().size(), 1u);
            // The id goes on from the stored entry, which was read although the save cannot be
            // written.
            EXPECT_EQ(schedule->add(entry("in memory", 2)), 2);
        }
        EXPECT_TRUE(log.contains("cannot be written"));
        // Still one: the entry added above was gone once its schedule closed.
        EXPECT_EQ(NotificationSchedule::open(save)->entries().size(), 1u);
    });
}

TEST_F(NotificationScheduleTest, FailedWritesAreReportedOnceAndLaterOnesStillCount) {
    auto schedule = NotificationSchedule::open(save);
    // Another process holding the write lock past the wait: a write that cannot happen.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything, and holds it until
    // the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    MemoryLogSink log;
    {
        ScopedLogSink installed(&log);
        EXPECT_EQ(schedule->add(entry("while locked", 1)), 1);
        EXPECT_EQ(schedule->add(entry("still locked", 2)), 2);
    }
    // The entries are accepted and get their ids, but the schedule admits that they are not in the
    // save.
    EXPECT_FALSE(schedule->isPersistent());
    EXPECT_EQ(schedule->entries().size(), 2u);
    std::size_t warnings = 0;
    // A bool counts as 0 or 1, so this adds up the warnings. Two writes failed, and the one
    // warning names the first.
    for (const auto& line : log.lines) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(log.contains("cannot save the notification \"while locked\""));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(schedule->add(entry("after", 3)), 3);
    // One write that succeeds is enough to make the schedule persistent again.
    EXPECT_TRUE(schedule->isPersistent());
    schedule.reset();
    auto reopened = NotificationSchedule::open(save);
    // The two entries added under the lock are not written later; they lived in memory for that
    // run. Only the third is in the save.
    ASSERT_EQ(reopened->entries().size(), 1u);
    EXPECT_EQ(reopened->entries()[0].notification.title, "after");
    // The ids handed out while the save could not be written are not handed out again.
    EXPECT_EQ(reopened->add(entry("next", 4)), 4);
}

TEST_F(NotificationScheduleTest, AFailedWriteSaysWhatSqliteSaid) {
    struct Case {
        const char* what;
        // Run on a second connection; with `held`, left open (and its transaction with it)
        // while the schedule writes.
        const char* sql;
        // True for the lock, which lasts as long as its connection. The triggers are part of the
        // database itself and stay after the connection is closed.
        bool held;
        void (*write)(NotificationSchedule&);
        const char* said;
    };
    const Case cases[] = {
        {"an insert while another connection holds the write lock", "BEGIN IMMEDIATE", true,
         [](NotificationSchedule& s) { s.add(entry("blocked", 1)); }, "database is locked"},
        {"an insert whose step fails",
         "CREATE TRIGGER no_insert BEFORE INSERT ON notification_schedule BEGIN SELECT RAISE(ABORT, 'no inserts'); END",
         false, [](NotificationSchedule& s) { s.add(entry("refused", 1)); }, "no inserts"},
        {"a removal whose step fails",
         "CREATE TRIGGER no_delete BEFORE DELETE ON notification_schedule BEGIN SELECT RAISE(ABORT, 'no deletes'); END",
         false, [](NotificationSchedule& s) { s.remove(1); }, "no deletes"},
        {"a channel whose step fails",
         "CREATE TRIGGER no_channel BEFORE INSERT ON notification_channels BEGIN SELECT RAISE(ABORT, 'no channels'); END",
         false, [](NotificationSchedule& s) { s.registerChannel({"c", "n", "d", NotificationImportance::High}); },
         "no channels"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = freshSave("failing" + std::to_string(++n) + ".db");
        auto schedule = NotificationSchedule::open(file);
        // Stored before the failure is set up. The removal needs this row 1, because a DELETE
        // trigger fires per row and would not run on an empty table.
        schedule->add(entry("stored", 1));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        if (!c.held) {
            sqlite3_close(other);
            // Null marks the connection as closed, so it is not closed a second time below.
            other = nullptr;
        }
        MemoryLogSink log;
        {
            ScopedLogSink installed(&log);
            c.write(*schedule);
        }
        // Closing the connection also rolls back the transaction it left open, which frees the
        // lock.
        if (other) sqlite3_close(other);
        EXPECT_FALSE(schedule->isPersistent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        // The match includes the text on both sides, so SQLite's own words must stand directly
        // before the closing phrase, not just somewhere in the message.
        EXPECT_NE(log.lines[0].message.find(std::string(": ") + c.said + "; the schedule is kept in memory"),
                  std::string::npos)
            << log.lines[0].message;
    }
}

} // namespace
} // namespace glim
