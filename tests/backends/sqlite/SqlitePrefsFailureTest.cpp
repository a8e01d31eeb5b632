/*
 * Exercises the store when its save cannot be written: opened read-only, out of room, or held back
 * by the permissions of the file or its folder. The usual course is to write coins, take the
 * permission or the room away, then open, change and flush, counting log lines as well as values.
 * Changes must stay readable and pending in memory, and the trouble is logged once instead of at
 * each flush. An open is refused where the file alone would show old progress.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "SaveFolder.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/Log.h"
#include "support/Unprivileged.h"

namespace glim {
namespace {

using testing::SaveFolder;
using testing::Unprivileged;
namespace fs = std::filesystem;

int countAt(const MemoryLogSink& log, LogLevel level) {
    int count = 0;
    for (const auto& line : log.lines) count += line.level == level;
    return count;
}

// Counts lines, not occurrences: a message with the words twice still adds 1.
int countSaying(const MemoryLogSink& log, const std::string& words) {
    int count = 0;
    for (const auto& line : log.lines) count += line.message.find(words) != std::string::npos;
    return count;
}

// The store is closed on return, which leaves the data in the save file. A failed ASSERT ends this
// helper alone, so callers check HasFatalFailure.
void writeCoins(const SaveFolder& folder, std::int32_t coins) {
    auto prefs = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(prefs.ok());
    prefs.value()->setInt("coins", coins);
    ASSERT_TRUE(prefs.value()->flush());
}

TEST(SqlitePrefs, ReadOnlySaveIsServedAndWritesStayInMemory) {
    SaveFolder folder;
    writeCoins(folder, 5);
    if (HasFatalFailure()) return;
    const std::string found = SaveFolder::read(folder.save());

    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    {
        auto opened = SqlitePrefs::open(folder.save(), {.readOnly = true});
        ASSERT_TRUE(opened.ok()) << opened.error();
        auto& prefs = *opened.value();
        EXPECT_FALSE(prefs.report().persistent);
        EXPECT_EQ(prefs.getInt("coins"), 5);

        EXPECT_TRUE(prefs.flush()) << "nothing to write is not a failure";
        prefs.setInt("coins", 6);
        // Three flushes stand for three frames: the change stays pending and fails again, yet the
        // log gets no further line.
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(prefs.flush());
        EXPECT_EQ(prefs.getInt("coins"), 6);
        EXPECT_EQ(prefs.dirtyCount(), 1u);
        EXPECT_EQ(log.lines.size(), 1u) << "said once at open, not again at every frame";
        EXPECT_EQ(countSaying(log, "nothing will be saved"), 1);
    }
    // Compared after the block has closed the store, because closing commits pending changes and
    // here it must not.
    EXPECT_TRUE(SaveFolder::read(folder.save()) == found);
    auto reopened = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.value()->getInt("coins"), 5);
}

TEST(SqlitePrefs, ReadOnlyWithoutASaveRunsInMemoryAndCreatesNothing) {
    SaveFolder folder;
    auto opened = SqlitePrefs::open(folder.save(), {.readOnly = true});
    // A missing save is no error even when read-only, unlike a damaged one; the store starts empty
    // in memory.
    ASSERT_TRUE(opened.ok()) << opened.error();
    auto& prefs = *opened.value();
    EXPECT_FALSE(prefs.report().persistent);
    EXPECT_FALSE(prefs.report().created);
    prefs.setString("hasInited", "true");
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(prefs.getString("hasInited"), "true");
    EXPECT_TRUE(folder.files().empty());
}

TEST(SqlitePrefs, FullDiskIsReportedOnceAndTheFramesAreCommittedWhenThereIsRoom) {
    SaveFolder folder;
    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    {
        // At SQLite's usual page size of 4096 bytes, 16 pages are 64 KiB, far less than the
        // 204,800 bytes of the note written below.
        auto opened = SqlitePrefs::open(folder.save(), {.maxPageCount = 16});
        ASSERT_TRUE(opened.ok()) << opened.error();
        auto& prefs = *opened.value();
        prefs.setInt("coins", 1);
        ASSERT_TRUE(prefs.flush());

        // A value larger than the cap fills the disk; its frame is kept whole in memory.
        prefs.setInt("coins", 2);
        prefs.setString("note", std::string(200 * 1024, 'x'));
        auto failed = prefs.flush();
        ASSERT_FALSE(failed);
        EXPECT_NE(failed.error().find("full"), std::string::npos) << failed.error();
        prefs.setInt("spins", 3);
        EXPECT_FALSE(prefs.flush());
        // These are coins, note and spins. The new coins value is small, but the failed flush
        // commits no part of its frame, so it still waits with the others.
        EXPECT_EQ(prefs.dirtyCount(), 3u);
        EXPECT_EQ(countAt(log, LogLevel::Error), 1);
        EXPECT_EQ(countAt(log, LogLevel::Info), 0);

        // Room again: everything written meanwhile goes in, and the recovery is logged once.
        prefs.setString("note", "short");
        // The short note has replaced the pending long one, so the commit now fits and nothing is
        // left waiting.
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(prefs.dirtyCount(), 0u);
        prefs.setInt("spins", 4);
        // A later success is ordinary and adds no second recovery line.
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(countAt(log, LogLevel::Error), 1);
        EXPECT_EQ(countAt(log, LogLevel::Info), 1);
    }
    auto reopened = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.value()->getInt("coins"), 2);
    EXPECT_EQ(reopened.value()->getString("note"), "short");
    EXPECT_EQ(reopened.value()->getInt("spins"), 4);
}

// The folder is given to an ordinary user and the faults are made with permissions, which
// hold for that user even when the tests run as root.
TEST(SqlitePrefs, ReadOnlyFileOnDiskIsServedFromMemory) {
    SaveFolder folder;
    writeCoins(folder, 5);
    if (HasFatalFailure()) return;
    // The file loses its write permission while the folder keeps its own. The store is opened
    // below without readOnly and has to find this out itself.
    fs::permissions(folder.save(), fs::perms::owner_read);
    Unprivileged::handOver(folder.root());

    Unprivileged::run([&] {
        MemoryLogSink log;
        ScopedLogSink scoped(&log);
        auto opened = SqlitePrefs::open(folder.save());
        ASSERT_TRUE(opened.ok()) << opened.error();
        auto& prefs = *opened.value();
        EXPECT_FALSE(prefs.report().persistent);
        EXPECT_EQ(prefs.getInt("coins"), 5);
        prefs.setInt("coins", 6);
        EXPECT_FALSE(prefs.flush());
        EXPECT_EQ(prefs.getInt("coins"), 6);
        EXPECT_EQ(countSaying(log, "nothing will be saved"), 1);
    });
}

// A closed WAL save in a read-only folder: SQLite cannot make the -shm it reads through.
TEST(SqlitePrefs, SaveInAReadOnlyFolderIsServedAndSaidOnce) {
    SaveFolder folder;
    writeCoins(folder, 5);
    if (HasFatalFailure()) return;
    // Makes sure the closed file is still marked as WAL, since the case depends on SQLite wanting
    // a -shm there.
    ASSERT_EQ(folder.query("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    const std::string found = SaveFolder::read(folder.save());
    Unprivileged::handOver(folder.root());
    // Read and search without write: files inside can be opened, but none can be created.
    fs::permissions(folder.root(), fs::perms::owner_read | fs::perms::owner_exec);

    Unprivileged::run([&] {
        MemoryLogSink log;
        ScopedLogSink scoped(&log);
        auto opened = SqlitePrefs::open(folder.save());
        ASSERT_TRUE(opened.ok()) << opened.error();
        auto& prefs = *opened.value();
        EXPECT_FALSE(prefs.report().persistent);
        EXPECT_EQ(prefs.getInt("coins"), 5);
        prefs.setInt("coins", 6);
        for (int frame = 0; frame < 3; ++frame) {
            auto failed = prefs.flush();
            ASSERT_FALSE(failed);
            EXPECT_NE(failed.error().find("not saved: coins"), std::string::npos) << failed.error();
        }
        EXPECT_EQ(prefs.getInt("coins"), 6);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(countSaying(log, "nothing will be saved"), 1);
    });
    EXPECT_EQ(folder.files(), std::vector<std::string>{"save.db"});
    EXPECT_TRUE(SaveFolder::read(folder.save()) == found);
}

// Its last frames in a -wal that cannot be read there: the older file alone would look like
// lost progress, so the save is refused and left for a writable folder to recover.
TEST(SqlitePrefs, SaveWithUnreadableChangesInAReadOnlyFolderIsRefused) {
    SaveFolder folder;
    writeCoins(folder, 5);
    if (HasFatalFailure()) return;
    // The 9 has to remain in the -wal, which the exists check below looks for, while save.db by
    // itself still says 5.
    ASSERT_EQ(folder.query("UPDATE prefs SET value = 9 WHERE key = 'coins'", true), std::vector<std::string>{});
    // Without a -shm, and with no right to create one, SQLite cannot read the -wal in the usual
    // way.
    fs::remove(folder.root() / "save.db-shm");
    ASSERT_TRUE(fs::exists(folder.root() / "save.db-wal"));
    Unprivileged::handOver(folder.root());
    fs::permissions(folder.root(), fs::perms::owner_read | fs::perms::owner_exec);

    Unprivileged::run([&] {
        auto opened = SqlitePrefs::open(folder.save());
        ASSERT_FALSE(opened.ok());
        EXPECT_NE(opened.error().find("latest changes"), std::string::npos) << opened.error();
    });
    // With write permission back, SQLite can rebuild the -shm and recover the -wal, so the 9
    // appears and not the older 5.
    fs::permissions(folder.root(), fs::perms::owner_all);
    auto reopened = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    EXPECT_EQ(reopened.value()->getInt("coins"), 9);
}

TEST(SqlitePrefs, UnwritableFolderRunsInMemoryUntilTheSaveCanBeCreated) {
    SaveFolder folder;
    Unprivileged::handOver(folder.root());
    fs::permissions(folder.root(), fs::perms::owner_read | fs::perms::owner_exec);

    Unprivileged::run([&] {
        auto opened = SqlitePrefs::open(folder.save());
        ASSERT_TRUE(opened.ok()) << opened.error();
        auto& prefs = *opened.value();
        EXPECT_FALSE(prefs.report().persistent);
        prefs.setInt("coins", 50000);
        EXPECT_FALSE(prefs.flush());

        fs::permissions(folder.root(), fs::perms::owner_all);
        prefs.setInt("spins", 100);
        // The flush tries again to create the save, and commits coins from the earlier failed
        // flush along with spins.
        ASSERT_TRUE(prefs.flush());
        // The report follows the store's state and is not fixed at open: persistent was false
        // above.
        EXPECT_TRUE(prefs.report().persistent);
        opened.value().reset();
        auto reopened = SqlitePrefs::open(folder.save());
        ASSERT_TRUE(reopened.ok());
        EXPECT_EQ(reopened.value()->getInt("coins"), 50000);
        EXPECT_EQ(reopened.value()->getInt("spins"), 100);
    });
}

} // namespace
} // namespace glim
