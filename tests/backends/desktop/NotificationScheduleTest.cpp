// The schedule kept in the save's database: what survives reopening, ids that are never given
// out twice, and tables that are damaged, writes that fail or a save that cannot be written
// costing a log line.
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

namespace glim {
namespace {

namespace fs = std::filesystem;

ScheduleEntry entry(std::string title, std::int64_t dueMs, std::string channel = "channel_id") {
    ScheduleEntry e;
    e.channelId = std::move(channel);
    e.notification.title = std::move(title);
    e.notification.text = "text of " + e.notification.title;
    e.notification.fireTime = DateTime::fromDate(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Local);
    e.dueUnixMs = dueMs;
    return e;
}

// The save as the game opens it: the preference store first (it makes the file), then the
// schedule in it. Closed in the other order.
struct Save {
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<NotificationSchedule> schedule;

    NotificationSchedule* operator->() const { return schedule.get(); }
    // The end of a frame.
    Result<void> commit() const { return prefs->flush(); }
    void close() {
        schedule.reset();
        prefs.reset();
    }
};

Save openSave(const fs::path& file, SqlitePrefs::Options options = {}) {
    auto prefs = SqlitePrefs::open(file, options);
    if (!prefs) {
        ADD_FAILURE() << prefs.error();
        std::abort();
    }
    Save save{std::move(prefs).value(), nullptr};
    save.schedule = NotificationSchedule::open(save.prefs->database());
    return save;
}

class NotificationScheduleTest : public ::testing::Test {
protected:
    NotificationScheduleTest() {
        std::string pattern = (fs::temp_directory_path() / "glim-schedule-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        save = freshSave("save.db");
    }

    // A new save, without the schedule's tables yet.
    [[nodiscard]] fs::path freshSave(const std::string& name) const {
        const fs::path file = root / name;
        if (!SqlitePrefs::open(file)) std::abort();
        return file;
    }
    ~NotificationScheduleTest() override {
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }

    void execRaw(const std::string& sql) const { execRaw(save, sql); }
    static void execRaw(const fs::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    fs::path root;
    fs::path save;
};

TEST_F(NotificationScheduleTest, EverythingSurvivesReopening) {
    const NotificationChannel wheel{"channel_id_wheel", "Default Channel Wheel", "Generic notifications",
                                    NotificationImportance::High};
    ScheduleEntry full = entry("Full Mana", 1'767'229'200'000);
    full.notification.smallIcon = "icon_0";
    full.notification.largeIcon = "icon_1";
    full.notification.fireTime = DateTime::fromDate(2026, 1, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    ScheduleEntry quoted = entry("It's \"quoted\"; DROP TABLE prefs; --", 5);
    {
        auto schedule = openSave(save);
        ASSERT_TRUE(schedule->isPersistent());
        schedule->registerChannel({"channel_id", "Default Channel", "Generic notifications", NotificationImportance::High});
        schedule->registerChannel(wheel);
        EXPECT_EQ(schedule->add(full), 1);
        EXPECT_EQ(schedule->add(quoted), 2);
    }
    auto reopened = openSave(save);
    ASSERT_EQ(reopened->entries().size(), 2u);
    full.id = 1;
    quoted.id = 2;
    EXPECT_EQ(reopened->entries()[0], full);
    EXPECT_EQ(reopened->entries()[1], quoted);
    EXPECT_EQ(reopened->entries()[0].notification.fireTime.kind(), DateTimeKind::Utc);
    EXPECT_EQ(reopened->entries()[1].notification.fireTime.kind(), DateTimeKind::Local);
    ASSERT_EQ(reopened->channels().size(), 2u);
    EXPECT_EQ(reopened->channels()[0].id, "channel_id");
    EXPECT_EQ(reopened->channels()[1], wheel);

    // The preference store still recognises its save and keeps its values.
    auto prefs = SqlitePrefs::open(save);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs.value()->report().repaired);
    prefs.value()->setInt("spins", 42);
    ASSERT_TRUE(prefs.value()->flush());
    EXPECT_EQ(SqlitePrefs::open(save).value()->getInt("spins"), 42);
}

TEST_F(NotificationScheduleTest, ChannelRegisteredAgainTakesTheNewValuesOnce) {
    NotificationChannel channel{"reminder2", "Default Channel", "Generic notifications", NotificationImportance::High};
    {
        auto schedule = openSave(save);
        schedule->registerChannel(channel);
        schedule->registerChannel(channel);
        channel.description = "changed";
        schedule->registerChannel(channel);
        EXPECT_EQ(schedule->channels().size(), 1u);
    }
    auto reopened = openSave(save);
    ASSERT_EQ(reopened->channels().size(), 1u);
    EXPECT_EQ(reopened->channels()[0].description, "changed");
}

TEST_F(NotificationScheduleTest, CancelledStaysCancelledAndIdsAreNeverReused) {
    {
        auto schedule = openSave(save);
        EXPECT_EQ(schedule->add(entry("a", 1)), 1);
        EXPECT_EQ(schedule->add(entry("b", 2)), 2);
        EXPECT_EQ(schedule->add(entry("c", 3)), 3);
        EXPECT_TRUE(schedule->remove(3));
        EXPECT_TRUE(schedule->remove(1));
        EXPECT_FALSE(schedule->remove(1));
        EXPECT_FALSE(schedule->remove(99));
    }
    {
        auto reopened = openSave(save);
        ASSERT_EQ(reopened->entries().size(), 1u);
        EXPECT_EQ(reopened->entries()[0].notification.title, "b");
        // 3 was the last one and is gone, yet it was given out.
        EXPECT_EQ(reopened->add(entry("d", 4)), 4);
        EXPECT_TRUE(reopened->remove(2));
        EXPECT_TRUE(reopened->remove(4));
    }
    EXPECT_EQ(openSave(save)->add(entry("e", 5)), 5);
}

TEST_F(NotificationScheduleTest, ChangesReachTheFileAtTheCommit) {
    auto schedule = openSave(save);
    schedule->add(entry("shown", 1));
    // A crash now would not find it.
    EXPECT_TRUE(openSave(save)->entries().empty());
    schedule->add(entry("waiting", 2));
    ASSERT_TRUE(schedule.commit());
    EXPECT_TRUE(schedule->remove(1));
    EXPECT_FALSE(schedule->remove(1));
    EXPECT_EQ(schedule->entries().size(), 1u);
    // Nor would it miss the one removed since the commit.
    EXPECT_EQ(openSave(save)->entries().size(), 2u);
    schedule->flush();
    const auto reopened = openSave(save);
    ASSERT_EQ(reopened->entries().size(), 1u);
    EXPECT_EQ(reopened->entries()[0].notification.title, "waiting");
}

TEST_F(NotificationScheduleTest, RunsOutOfIdsWithoutGivingOneTwice) {
    execRaw("CREATE TABLE notification_ids(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
            "INSERT INTO notification_ids VALUES('next', 2147483647);");
    MemoryLogSink log;
    ScopedLogSink installed(&log);
    {
        auto schedule = openSave(save);
        EXPECT_EQ(schedule->add(entry("last", 1)), NotificationSchedule::kLastId);
        EXPECT_EQ(schedule->add(entry("one too many", 2)), -1);
        EXPECT_EQ(schedule->entries().size(), 1u);
    }
    EXPECT_EQ(openSave(save)->add(entry("after reopening", 3)), -1);
    EXPECT_TRUE(log.contains("every notification id has been given out"));
}

TEST_F(NotificationScheduleTest, DamagedTablesAreStartedAgainAndSaySo) {
    struct Case {
        const char* what;
        const char* damage;
        std::size_t entriesLeft;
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
        const fs::path file = freshSave("damaged" + std::to_string(++n) + ".db");
        {
            auto schedule = openSave(file);
            schedule->registerChannel({"channel_id", "n", "d", NotificationImportance::High});
            schedule->add(entry("kept", 1));
            schedule->add(entry("maybe damaged", 2));
        }
        execRaw(file, c.damage);
        MemoryLogSink log;
        ScopedLogSink installed(&log);
        auto schedule = openSave(file);
        EXPECT_TRUE(schedule->isPersistent());
        EXPECT_EQ(schedule->entries().size(), c.entriesLeft);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        // Ids go on after every id still known.
        EXPECT_EQ(schedule->add(entry("new", 9)), 3);
        schedule->registerChannel({"channel_id", "n", "d", NotificationImportance::High});
        schedule.close();
        EXPECT_EQ(openSave(file)->entries().size(), c.entriesLeft + 1);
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
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = freshSave("lost" + std::to_string(++n) + ".db");
        MemoryLogSink log;
        std::vector<ScheduleEntry> held;
        std::vector<NotificationChannel> channels;
        std::int32_t nextId = 0;
        {
            ScopedLogSink installed(&log);
            auto schedule = openSave(file);
            schedule->registerChannel({"channel_id", "n", "d", NotificationImportance::High});
            for (int i = 1; i <= 18; ++i) schedule->add(entry("reminder " + std::to_string(i), i));
            ASSERT_TRUE(schedule.commit());
            // A new save is no lost one.
            EXPECT_TRUE(log.lines.empty());
            execRaw(file, c.damage);
            if (c.use) {
                c.use(*schedule.schedule);
                EXPECT_TRUE(schedule.commit());
            }
            EXPECT_TRUE(schedule->isPersistent());
            held = schedule->entries();
            channels = schedule->channels();
            nextId = schedule->nextId();
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].message.find(c.logged), std::string::npos) << log.lines[0].message;

        MemoryLogSink reopenLog;
        ScopedLogSink installed(&reopenLog);
        const auto reopened = openSave(file);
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
    const Case cases[] = {
        // The store runs in memory and creates nothing.
        {"no save, opened read-only", root / "missing.db"},
        {"a save without the schedule's tables, opened read-only", freshSave("older.db")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryLogSink log;
        ScopedLogSink installed(&log);
        auto schedule = openSave(c.file, {.readOnly = true});
        EXPECT_FALSE(schedule->isPersistent());
        EXPECT_EQ(schedule->add(entry("a", 1)), 1);
        EXPECT_EQ(schedule->add(entry("b", 2)), 2);
        EXPECT_TRUE(schedule->remove(1));
        EXPECT_EQ(schedule->entries().size(), 1u);
        EXPECT_TRUE(log.contains("kept in memory for this run only"));
        EXPECT_FALSE(fs::exists(root / "missing.db"));
    }
}

TEST_F(NotificationScheduleTest, ReadOnlySaveIsReadAndChangesLastTheRun) {
    struct Case {
        const char* what;
        fs::path file;
        // What is made read-only.
        fs::path locked;
    };
    const fs::path inFolder = freshSave("folder/save.db");
    const Case cases[] = {
        {"a read-only file", save, save},
        // SQLite cannot make the -shm there: the save is read as it lies in the file.
        {"a read-only folder", inFolder, inFolder.parent_path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openSave(c.file)->add(entry("stored", 1));
    }
    testing::Unprivileged::handOver(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(c.locked, fs::is_directory(c.locked) ? fs::perms::owner_read | fs::perms::owner_exec
                                                              : fs::perms::owner_read);
        // Root writes to read-only files, so the check runs as an ordinary user.
        testing::Unprivileged::run([&c] {
            MemoryLogSink log;
            ScopedLogSink installed(&log);
            {
                auto schedule = openSave(c.file);
                EXPECT_FALSE(schedule->isPersistent());
                ASSERT_EQ(schedule->entries().size(), 1u);
                EXPECT_EQ(schedule->add(entry("in memory", 2)), 2);
            }
            EXPECT_TRUE(log.contains("changes to the notification schedule last this run only"));
            EXPECT_EQ(openSave(c.file)->entries().size(), 1u);
        });
        fs::permissions(c.locked, fs::perms::owner_all);
    }
}

TEST_F(NotificationScheduleTest, ACommitThatFailsKeepsEveryChangeForTheNextAndSaysSoOnce) {
    auto schedule = openSave(save);
    // Another process holding the write lock: a commit that cannot happen.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    MemoryLogSink log;
    {
        ScopedLogSink installed(&log);
        EXPECT_EQ(schedule->add(entry("while locked", 1)), 1);
        auto locked = schedule.commit();
        ASSERT_FALSE(locked);
        EXPECT_NE(locked.error().find("database is locked (not saved: the notification schedule (1 change))"),
                  std::string::npos)
            << locked.error();
        EXPECT_EQ(schedule->add(entry("still locked", 2)), 2);
        EXPECT_FALSE(schedule.commit());
    }
    EXPECT_FALSE(schedule->isPersistent());
    EXPECT_EQ(schedule->entries().size(), 2u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(schedule->add(entry("after", 3)), 3);
    ASSERT_TRUE(schedule.commit());
    EXPECT_TRUE(schedule->isPersistent());
    schedule.close();
    auto reopened = openSave(save);
    ASSERT_EQ(reopened->entries().size(), 3u);
    EXPECT_EQ(reopened->entries()[0].notification.title, "while locked");
    EXPECT_EQ(reopened->add(entry("next", 4)), 4);
}

TEST_F(NotificationScheduleTest, AWriteTheTablesRefuseSaysWhatSqliteSaidAndTheFrameStillCommits) {
    struct Case {
        const char* what;
        const char* trigger;
        void (*write)(NotificationSchedule&);
        const char* said;
    };
    const Case cases[] = {
        {"an insert",
         "CREATE TRIGGER refuse BEFORE INSERT ON notification_schedule BEGIN SELECT RAISE(ABORT, 'no inserts'); END",
         [](NotificationSchedule& s) { s.add(entry("refused", 1)); }, "no inserts"},
        {"a removal",
         "CREATE TRIGGER refuse BEFORE DELETE ON notification_schedule BEGIN SELECT RAISE(ABORT, 'no deletes'); END",
         [](NotificationSchedule& s) { s.remove(1); }, "no deletes"},
        {"a channel",
         "CREATE TRIGGER refuse BEFORE INSERT ON notification_channels BEGIN SELECT RAISE(ABORT, 'no channels'); END",
         [](NotificationSchedule& s) { s.registerChannel({"c", "n", "d", NotificationImportance::High}); },
         "no channels"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = freshSave("failing" + std::to_string(++n) + ".db");
        auto schedule = openSave(file);
        schedule->add(entry("stored", 1));
        ASSERT_TRUE(schedule.commit());
        execRaw(file, c.trigger);
        MemoryLogSink log;
        {
            ScopedLogSink installed(&log);
            c.write(*schedule.schedule);
            schedule.prefs->setInt("coins", 7);
            EXPECT_TRUE(schedule.commit());
        }
        EXPECT_FALSE(schedule->isPersistent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].message.find(std::string(": ") + c.said + "; the schedule is kept in memory"),
                  std::string::npos)
            << log.lines[0].message;
        EXPECT_EQ(SqlitePrefs::open(file).value()->getInt("coins"), 7);

        // Once the tables take it, the change waiting in memory goes in.
        execRaw(file, "DROP TRIGGER refuse");
        EXPECT_TRUE(schedule.commit());
        EXPECT_TRUE(schedule->isPersistent());
        const auto held = schedule->entries();
        const auto channels = schedule->channels();
        schedule.close();
        const auto reopened = openSave(file);
        EXPECT_EQ(reopened->entries(), held);
        EXPECT_EQ(reopened->channels(), channels);
    }
}

} // namespace
} // namespace glim
