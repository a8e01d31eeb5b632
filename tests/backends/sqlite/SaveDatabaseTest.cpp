// Parts kept beside the prefs commit in the prefs' transaction: all of a frame, or, when the
// commit fails, none of it, with every part's changes named and kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "SaveFolder.h"
#include "backends/sqlite/SqlitePrefs.h"

namespace glim {
namespace {

using testing::SaveFolder;

// One value in a table of its own, written as the test says.
class ExtraPart final : public SaveTables {
public:
    enum class Outcome { Writes, Skips, Fails };

    [[nodiscard]] bool hasChanges() const override { return pending != 0; }
    Result<bool> writeChanges(SqliteConnection& db) override {
        if (outcome == Outcome::Skips) return false;
        if (outcome == Outcome::Fails) return fail("refused");
        const std::string sql = "INSERT OR REPLACE INTO extra(k, v) VALUES('x', " + std::to_string(pending) + ")";
        if (db.exec(sql.c_str()) != SQLITE_OK) return fail(db.message());
        return true;
    }
    void committed() override {
        pending = 0;
        ++commits;
    }
    void notCommitted() override { ++missed; }
    [[nodiscard]] std::string unsaved() const override { return pending != 0 ? "the extra value" : ""; }

    Outcome outcome = Outcome::Writes;
    int pending = 0;
    int commits = 0;
    int missed = 0;
};

TEST(SaveDatabase, APartBesideThePrefsCommitsInTheirTransaction) {
    struct Case {
        const char* what;
        ExtraPart::Outcome outcome;
        bool flushed;
        std::vector<std::string> coins;
        std::vector<std::string> extra;
        const char* said;
    };
    const Case cases[] = {
        {"it writes", ExtraPart::Outcome::Writes, true, {"5"}, {"9"}, nullptr},
        // Its changes wait; the prefs do not.
        {"it undoes its own writes", ExtraPart::Outcome::Skips, true, {"5"}, {}, nullptr},
        {"it fails the commit", ExtraPart::Outcome::Fails, false, {}, {},
         "refused (not saved: coins, the extra value)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveFolder folder;
        auto opened = SqlitePrefs::open(folder.save());
        ASSERT_TRUE(opened) << opened.error();
        SqlitePrefs& prefs = *opened.value();
        SaveDatabase& save = *prefs.database();
        ASSERT_EQ(save.connection().exec("CREATE TABLE extra(k TEXT PRIMARY KEY, v)"), SQLITE_OK);
        ExtraPart part;
        part.outcome = c.outcome;
        save.join(part);

        prefs.setInt("coins", 5);
        part.pending = 9;
        const auto flushed = prefs.flush();
        EXPECT_EQ(flushed.ok(), c.flushed) << flushed.error();
        if (c.said) {
            EXPECT_NE(flushed.error().find(c.said), std::string::npos) << flushed.error();
        }
        EXPECT_EQ(folder.query("SELECT value FROM prefs WHERE key = 'coins'"), c.coins);
        EXPECT_EQ(folder.query("SELECT v FROM extra"), c.extra);
        EXPECT_EQ(part.commits, c.extra.empty() ? 0 : 1);
        EXPECT_EQ(part.missed, c.extra.empty() ? 1 : 0);
        EXPECT_EQ(prefs.dirtyCount(), c.coins.empty() ? 1u : 0u);

        // Kept for the next commit, which the part's own call makes as well as the prefs'.
        part.outcome = ExtraPart::Outcome::Writes;
        EXPECT_TRUE(save.commit());
        EXPECT_EQ(folder.query("SELECT value FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"5"});
        EXPECT_EQ(folder.query("SELECT v FROM extra"), std::vector<std::string>{"9"});
        save.leave(part);
    }
}

} // namespace
} // namespace glim
