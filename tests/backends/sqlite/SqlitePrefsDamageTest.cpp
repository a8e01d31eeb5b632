/*
 * Checks what opening a save does when the file at its path is not a healthy one. A table of
 * damages supplies functions that put down a bad file; one parameterised body opens it and expects
 * the old bytes under a new name, an error in the log and an empty save that works after a reopen.
 * The tests after it mark the border of that repair: companion files move too, while extra tables,
 * a newer schema, a read-only opening and an empty file must not set it off.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "SaveFolder.h"
#include "backends/sqlite/DamagedSave.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/Log.h"

namespace glim {
namespace {

using testing::SaveFolder;
namespace fs = std::filesystem;

// A healthy save of several pages, closed (its WAL checkpointed into the file).
void writeSave(const SaveFolder& folder, int keys = 300) {
    auto prefs = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(prefs.ok());
    // With 300 keys the values alone take 300 * 200 = 60,000 bytes, so cutting such a file in half
    // loses pages that hold data.
    for (int i = 0; i < keys; ++i)
        prefs.value()->setString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(prefs.value()->flush());
}

std::string randomBytes(std::size_t size) {
    std::mt19937 rng(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(rng());
    return bytes;
}

struct Damage {
    const char* name;
    void (*make)(const SaveFolder&);
};

const Damage kDamages[] = {
    {"RandomBytes", [](const SaveFolder& f) { SaveFolder::write(f.save(), randomBytes(8192)); }},
    {"TextFile", [](const SaveFolder& f) { SaveFolder::write(f.save(), "coins=50000\nspins=100\n"); }},
    {"TruncatedHeader",
     [](const SaveFolder& f) {
         writeSave(f);
         // 60 bytes end inside SQLite's 100-byte file header, so not even the header is complete.
         SaveFolder::write(f.save(), SaveFolder::read(f.save()).substr(0, 60));
     }},
    {"TruncatedPages",
     [](const SaveFolder& f) {
         writeSave(f);
         std::string bytes = SaveFolder::read(f.save());
         // Here the header survives, but half of the pages it counts are gone.
         SaveFolder::write(f.save(), bytes.substr(0, bytes.size() / 2));
     }},
    {"ForeignDatabase",
     [](const SaveFolder& f) { (void)f.query("CREATE TABLE people(name TEXT); INSERT INTO people VALUES('x')"); }},
    {"OurTablesAltered",
     [](const SaveFolder& f) {
         (void)f.query("CREATE TABLE meta(name TEXT PRIMARY KEY, value); INSERT INTO meta VALUES('schemaVersion', 1);"
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY)");
     }},
    // Only another program could store these: the table's check has to be switched off.
    {"ValueOfAnotherType",
     [](const SaveFolder& f) {
         writeSave(f, 3);
         (void)f.query("PRAGMA ignore_check_constraints = ON; INSERT INTO prefs VALUES('real', 1.5)");
     }},
    {"WrongFreelistCount",
     [](const SaveFolder& f) {
         writeSave(f);
         std::string bytes = SaveFolder::read(f.save());
         // Offset 39 is the lowest byte of that four-byte number, so the header now claims three
         // free pages while the rest of the file is as it was.
         bytes[39] = 3;  // header: number of free pages, big-endian at offset 36
         SaveFolder::write(f.save(), bytes);
     }},
};

class DamagedSaveFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSaveFile, IsKeptAsideAndAFreshSaveStarts) {
    SaveFolder folder;
    GetParam().make(folder);
    // A failed ASSERT inside make() only returns from the helper it stands in, so the test has to
    // stop itself here.
    if (::testing::Test::HasFatalFailure()) return;
    const std::string found = SaveFolder::read(folder.save());
    ASSERT_FALSE(found.empty());

    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    auto opened = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(opened.ok()) << opened.error();
    auto& prefs = *opened.value();

    const auto& report = prefs.report();
    EXPECT_TRUE(report.repaired);
    EXPECT_TRUE(report.created);
    EXPECT_TRUE(report.persistent);
    EXPECT_FALSE(report.problem.empty());
    EXPECT_TRUE(prefs.keys().empty());

    EXPECT_EQ(report.keptFile.parent_path(), folder.root());
    // regex_match has to cover the whole name, so a numbered suffix such as -2 would fail: this
    // folder has seen a single repair.
    EXPECT_TRUE(std::regex_match(report.keptFile.filename().string(),
                                 std::regex(R"(save\.db\.corrupt-\d{8}T\d{6}Z)")))
        << report.keptFile;
    EXPECT_EQ(SaveFolder::read(report.keptFile), found);

    // One line must carry the error level and both paths together; spread over two messages they
    // would not count.
    bool told = false;
    for (const auto& line : log.lines)
        told |= line.level == LogLevel::Error && line.message.find(folder.save().string()) != std::string::npos &&
                line.message.find(report.keptFile.string()) != std::string::npos;
    EXPECT_TRUE(told) << "no error naming the save and where it was kept";

    prefs.setInt("coins", 50000);
    ASSERT_TRUE(prefs.flush());
    // Closes the store so that the next open reads the new file from disk and shows that the
    // repair is not repeated.
    opened.value().reset();
    auto reopened = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(reopened.ok());
    EXPECT_FALSE(reopened.value()->report().repaired);
    EXPECT_EQ(reopened.value()->getInt("coins"), 50000);
}

INSTANTIATE_TEST_SUITE_P(SqlitePrefs, DamagedSaveFile, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SqlitePrefs, DamagedSaveTakesItsWalAndShmAlong) {
    SaveFolder folder;
    SaveFolder::write(folder.save(), randomBytes(4096));
    SaveFolder::write(folder.root() / "save.db-wal", "wal contents");
    SaveFolder::write(folder.root() / "save.db-shm", "shm contents");

    auto opened = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(opened.ok()) << opened.error();
    // Both texts are 12 bytes long. The companions follow the main file's new name, since a -wal
    // left behind would lie beside a fresh database it does not belong to.
    const fs::path kept = opened.value()->report().keptFile;
    // Compared by size first: a mismatch would print kilobytes of bytes.
    EXPECT_EQ(fs::file_size(kept.string() + "-wal"), 12u);
    EXPECT_EQ(fs::file_size(kept.string() + "-shm"), 12u);
    EXPECT_TRUE(SaveFolder::read(kept.string() + "-wal") == "wal contents");
    EXPECT_TRUE(SaveFolder::read(kept.string() + "-shm") == "shm contents");
}

TEST(SqlitePrefs, TablesBesideOursAreNotDamage) {
    SaveFolder folder;
    writeSave(folder, 3);
    // Another backend's data in the same save, such as a notification schedule.
    ASSERT_EQ(folder.query("CREATE TABLE notifications(id INTEGER PRIMARY KEY, fireAt INTEGER)"),
              std::vector<std::string>{});

    auto opened = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_FALSE(opened.value()->report().repaired);
    EXPECT_EQ(opened.value()->keys().size(), 3u);
    opened.value().reset();
    EXPECT_EQ(folder.query("SELECT count(*) FROM sqlite_master WHERE name = 'notifications'"),
              std::vector<std::string>{"1"});
}

TEST(SqlitePrefs, SaveFromANewerVersionIsLeftAlone) {
    SaveFolder folder;
    writeSave(folder, 3);
    // Version 2 is enough to count as newer, and such a save must be refused instead of being
    // treated as damage.
    ASSERT_EQ(folder.query("UPDATE meta SET value = 2 WHERE name = 'schemaVersion'"), std::vector<std::string>{});
    const std::string found = SaveFolder::read(folder.save());

    auto opened = SqlitePrefs::open(folder.save());
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find("newer version"), std::string::npos) << opened.error();
    EXPECT_EQ(folder.files(), std::vector<std::string>{"save.db"});
    EXPECT_EQ(SaveFolder::read(folder.save()), found);
}

TEST(SqlitePrefs, DamagedSaveOpenedReadOnlyIsLeftAlone) {
    SaveFolder folder;
    SaveFolder::write(folder.save(), randomBytes(4096));
    auto opened = SqlitePrefs::open(folder.save(), {.readOnly = true});
    // A writable open would move such bytes aside; a read-only one may not rename anything, so it
    // has to fail.
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(folder.files(), std::vector<std::string>{"save.db"});
}

TEST(SqlitePrefs, EmptyFileIsAFreshSaveNotADamagedOne) {
    SaveFolder folder;
    // SQLite takes a file of zero bytes for a new, empty database, so there is nothing to keep
    // aside.
    SaveFolder::write(folder.save(), "");
    auto opened = SqlitePrefs::open(folder.save());
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_TRUE(opened.value()->report().created);
    EXPECT_FALSE(opened.value()->report().repaired);
    opened.value()->setInt("coins", 1);
    EXPECT_TRUE(opened.value()->flush());
}

TEST(DamagedSave, KeptNameIsTheUtcTimeAndNeverReusesOne) {
    using namespace std::chrono;
    SaveFolder folder;
    // 23 December 2026, 07:15:09 UTC, which the name spells as 20261223T071509Z.
    const auto when = sys_days{year{2026} / 12 / 23} + hours{7} + minutes{15} + seconds{9};
    const fs::path first = folder.root() / "save.db.corrupt-20261223T071509Z";
    EXPECT_EQ(DamagedSave::keptName(folder.save(), when), first);

    // A repair in the same second, even one that kept only a -wal, takes the name.
    SaveFolder::write(first.string() + "-wal", "x");
    // Numbering starts at 2. The name with -wal added has to be checked too, or a second repair's
    // -wal could land on the one kept before.
    EXPECT_EQ(DamagedSave::keptName(folder.save(), when), fs::path(first.string() + "-2"));
    SaveFolder::write(first.string() + "-2", "x");
    EXPECT_EQ(DamagedSave::keptName(folder.save(), when), fs::path(first.string() + "-3"));
}

} // namespace
} // namespace glim
