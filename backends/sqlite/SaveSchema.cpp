#include "backends/sqlite/SaveSchema.h"

#include <sqlite3.h>

#include <limits>

#include "backends/sqlite/SqliteConnection.h"
#include "backends/sqlite/SqliteStatement.h"
#include "platform/Log.h"

namespace glim {
namespace {

// Untyped value column: SQLite then keeps each value in the storage class it was written with,
// so an int stays an INTEGER and "007" stays TEXT.
constexpr const char* kCreate = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value NOT NULL);
CREATE TABLE prefs(
    key TEXT PRIMARY KEY NOT NULL,
    value NOT NULL CHECK (typeof(value) = 'text'
        OR (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))
) WITHOUT ROWID;
INSERT INTO meta(name, value) VALUES('schemaVersion', 1);
COMMIT;
)sql";

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

SaveSchema::Inspection SaveSchema::inspect(SqliteConnection& db) {
    Inspection result;
    std::string tables;
    result.code = db.queryText("SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables);
    if (result.code != SQLITE_OK) return result;
    if (tables == "0") return result;

    SqliteStatement version;
    if (version.prepare(db.handle(), "SELECT value FROM meta WHERE name = 'schemaVersion'") != SQLITE_OK) {
        result.shape = Shape::Foreign;
        result.detail = "no meta table (" + db.message() + ")";
        return result;
    }
    int rc = version.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        result.code = rc;
        return result;
    }
    if (rc == SQLITE_DONE || version.columnType(0) != SQLITE_INTEGER || version.columnInt(0) < 1) {
        result.shape = Shape::Foreign;
        result.detail = "no valid schema version";
        return result;
    }
    result.version = version.columnInt(0);
    if (result.version > kVersion) {
        result.shape = Shape::Newer;
        return result;
    }

    // The columns the game reads must all be there.
    SqliteStatement columns;
    if (columns.prepare(db.handle(), "SELECT key, value FROM prefs LIMIT 0") != SQLITE_OK) {
        result.shape = Shape::Foreign;
        result.detail = "unreadable prefs table (" + db.message() + ")";
        return result;
    }
    result.shape = Shape::Current;
    return result;
}

int SaveSchema::create(SqliteConnection& db) {
    int rc = db.exec(kCreate);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db.handle())) db.exec("ROLLBACK");
    return rc;
}

int SaveSchema::load(SqliteConnection& db, const std::function<void(std::string_view, PrefValue)>& found) {
    SqliteStatement rows;
    int rc = rows.prepare(db.handle(), "SELECT key, value FROM prefs");
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = rows.step()) == SQLITE_ROW) {
        std::string_view key = rows.columnText(0);
        if (rows.columnType(1) == SQLITE_INTEGER && fitsInt32(rows.columnInt(1)))
            found(key, static_cast<std::int32_t>(rows.columnInt(1)));
        else if (rows.columnType(1) == SQLITE_TEXT)
            found(key, std::string(rows.columnText(1)));
        else
            ++skipped;
    }
    if (skipped > 0)
        Log::warning("save", "ignored " + std::to_string(skipped) + " stored values that are neither a 32-bit integer nor text");
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace glim
