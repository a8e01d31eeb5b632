/*
 * Covers the ordinary life of a save: created on first launch, filled, flushed, closed and opened
 * again. Several tests run one store inside a block and a second after it; leaving the block
 * destroys the first store, which commits what is pending, so the second has to read from disk. In
 * between they watch dirtyCount, the number of changed keys waiting for a commit, and afterwards
 * check that integers and texts come back as the kind they were.
 */
#include "backends/sqlite/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "SaveFolder.h"

namespace glim {
namespace {

using testing::SaveFolder;

// Uses EXPECT and not ASSERT, because ASSERT needs a function returning void. A failure comes back
// as null, which callers must check before use.
std::unique_ptr<SqlitePrefs> openOrDie(const std::filesystem::path& file, SqlitePrefs::Options options = {}) {
    auto opened = SqlitePrefs::open(file, options);
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error());
    return opened.ok() ? std::move(opened).value() : nullptr;
}

TEST(SqlitePrefs, FirstLaunchStartsAnEmptySaveInWalMode) {
    SaveFolder folder;
    // The data folder itself may not exist yet on a first launch.
    auto file = folder.root() / "glimmerhold" / "save.db";
    auto prefs = openOrDie(file);
    ASSERT_TRUE(prefs);

    EXPECT_TRUE(prefs->report().created);
    EXPECT_FALSE(prefs->report().repaired);
    EXPECT_TRUE(prefs->report().persistent);
    EXPECT_TRUE(prefs->keys().empty());
    EXPECT_EQ(prefs->getInt("coins"), 0);
    EXPECT_EQ(prefs->getInt("lastSpinFullNotificationSentId", -1), -1);
    EXPECT_EQ(prefs->getString("hasInited"), "");
    EXPECT_EQ(prefs->getString("challengeDay", "Monday"), "Monday");
    // Reading with a default stores nothing: coins was asked for above and is still missing.
    EXPECT_FALSE(prefs->find("coins"));
    EXPECT_TRUE(std::filesystem::exists(file));

    prefs->setInt("coins", 50000);
    ASSERT_TRUE(prefs->flush());
    sqlite3* db = nullptr;
    // A second, plain connection asks the file itself; WAL mode is recorded there and outlasts the
    // connection that set it.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The statement goes first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SqlitePrefs, ValuesSurviveARestartWithTheirKind) {
    SaveFolder folder;
    // Quotes, a semicolon, a newline and UTF-8 bytes, used below as both key and value; pasted
    // straight into SQL they would break the statement.
    const std::string awkward = "it's; DROP TABLE prefs; --\n\"quoted\" \xC3\xA9";
    {
        auto prefs = openOrDie(folder.save());
        ASSERT_TRUE(prefs);
        prefs->setInt("coins", 50000);
        prefs->setInt("min", std::numeric_limits<std::int32_t>::min());
        prefs->setInt("max", std::numeric_limits<std::int32_t>::max());
        prefs->setString("hasInited", "true");
        // Digits stored as text must not turn into the number 7, which would lose the zeros.
        prefs->setString("digits", "007");
        prefs->setString("empty", "");
        prefs->setString(awkward, awkward);
        prefs->setString("lastTimeGotGift", "-8584955476854775808");
        ASSERT_TRUE(prefs->flush());
        EXPECT_EQ(prefs->dirtyCount(), 0u);
    }
    auto prefs = openOrDie(folder.save());
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->report().created);
    EXPECT_EQ(prefs->keys().size(), 8u);
    EXPECT_EQ(prefs->getInt("coins"), 50000);
    EXPECT_EQ(prefs->getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs->getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs->getString("hasInited"), "true");
    EXPECT_EQ(prefs->find("digits"), std::optional<PrefValue>(std::string("007")));
    // find is used because getString would return an empty text for a missing key as well.
    EXPECT_EQ(prefs->find("empty"), std::optional<PrefValue>(std::string()));
    EXPECT_EQ(prefs->getString(awkward), awkward);
    EXPECT_EQ(prefs->getString("lastTimeGotGift"), "-8584955476854775808");
    // A key read as the other kind gives the default, as the in-memory store does.
    EXPECT_EQ(prefs->getInt("digits", 3), 3);
    EXPECT_EQ(prefs->getString("coins", "none"), "none");
}

// The game's keys go through slots: their writes must be committed like any other.
TEST(SqlitePrefs, AKnownKeysWritesAreCommittedAndItsReadsSeeTheSave) {
    // The same two key objects serve both stores, so nothing remembered from the first may answer
    // for the second.
    static constinit const PrefKey coins{"coins"};
    static constinit const PrefKey day{"day"};
    SaveFolder folder;
    {
        auto prefs = openOrDie(folder.save());
        ASSERT_TRUE(prefs);
        EXPECT_EQ(prefs->getInt(coins, 5), 5);
        prefs->setInt(coins, 1);
        prefs->setString(day, "Monday");
        EXPECT_EQ(prefs->dirtyCount(), 2u);
        ASSERT_TRUE(prefs->flush());
        prefs->setInt(coins, 1);
        prefs->setString(day, "Monday");
        EXPECT_EQ(prefs->dirtyCount(), 0u);
        prefs->setInt(coins, 2);
        // Reading by plain name sees a write made through the key object; the 2 is left unflushed
        // for closing to commit.
        EXPECT_EQ(prefs->getInt("coins"), 2);
    }
    auto prefs = openOrDie(folder.save());
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getInt(coins), 2);
    EXPECT_EQ(prefs->getString(day), "Monday");
}

TEST(SqlitePrefs, FlushWritesTheLastValueOfEachChangedKey) {
    SaveFolder folder;
    {
        auto prefs = openOrDie(folder.save());
        ASSERT_TRUE(prefs);
        prefs->setInt("coins", 1);
        prefs->setInt("coins", 2);
        prefs->setString("day", "Monday");
        // Three writes but two keys: the 1 under coins was replaced before the flush.
        EXPECT_EQ(prefs->dirtyCount(), 2u);
        ASSERT_TRUE(prefs->flush());

        // Writing what is already there changes nothing to commit.
        prefs->setInt("coins", 2);
        prefs->setString("day", "Monday");
        EXPECT_EQ(prefs->dirtyCount(), 0u);

        // A key may change kind; the save follows.
        prefs->setString("coins", "many");
        prefs->setInt("day", 5);
        ASSERT_TRUE(prefs->flush());
        prefs->setInt("spins", 100);
        // Not flushed: closing the store commits it.
    }
    auto prefs = openOrDie(folder.save());
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getString("coins"), "many");
    EXPECT_EQ(prefs->getInt("day"), 5);
    EXPECT_EQ(prefs->getInt("spins"), 100);
}

} // namespace
} // namespace glim
