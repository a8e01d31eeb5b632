/*
 * Tells what kind of database a connection holds, creates the tables in an empty one and hands the
 * stored prefs to a callback one row at a time. Inspection narrows down in order: no tables, no
 * usable version, a newer version, missing columns, and only then Current. SQLite's codes go back
 * to the caller, who decides what a failure means.
 */
#include "backends/sqlite/SaveSchema.h"

#include <sqlite3.h>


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

} // namespace

// The shape starts as Empty and stays so when a read fails, so a caller must look at code before
// trusting shape.
SaveSchema::Inspection SaveSchema::inspect(SqliteConnection& db) {
    Inspection result;
    std::string tables;
    result.code = db.queryText("SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables);
    if (result.code != SQLITE_OK) return result;
    if (tables == "0") return result;

    SqliteStatement version;
    // Preparing resolves the names against the real tables, so a missing meta table or column
    // shows here, before any row is read.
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
    // Without a row there is no column to read, so SQLITE_DONE is tested first. The type is tested
    // before the number because SQLite would convert the text '1' to 1. With kVersion at 1, a
    // stored 0 is Foreign, 1 goes on and 2 is Newer.
    if (rc == SQLITE_DONE || version.columnType(0) != SQLITE_INTEGER || version.columnInt(0) < 1) {
        result.shape = Shape::Foreign;
        result.detail = "no valid schema version";
        return result;
    }
    result.version = version.columnInt(0);
    // Decided before the prefs columns are looked at, since a later version may have changed that
    // table and must not be taken for Foreign.
    if (result.version > kVersion) {
        result.shape = Shape::Newer;
        return result;
    }

    // The columns the game reads must all be there.
    SqliteStatement columns;
    // The statement is never stepped: that it prepares is proof enough that both columns exist.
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
    // exec stops at the first statement that fails, which leaves the transaction open if BEGIN had
    // succeeded. Autocommit being off shows that case; rc keeps the original error, not the result
    // of the rollback.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db.handle())) db.exec("ROLLBACK");
    return rc;
}

int SaveSchema::load(SqliteConnection& db, const std::function<void(std::string_view, StoredValue)>& found) {
    SqliteStatement rows;
    int rc = rows.prepare(db.handle(), "SELECT key, value FROM prefs");
    if (rc != SQLITE_OK) return rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        StoredValue value;
        switch (rows.columnType(1)) {
        case SQLITE_INTEGER:
            value.storage = StoredValue::Storage::Integer;
            value.integer = rows.columnInt(1);
            break;
        case SQLITE_FLOAT:
            value.storage = StoredValue::Storage::Real;
            value.real = rows.columnReal(1);
            break;
        case SQLITE_TEXT:
            value.storage = StoredValue::Storage::Text;
            value.bytes = rows.columnText(1);
            break;
        case SQLITE_BLOB:
            value.storage = StoredValue::Storage::Blob;
            value.bytes = rows.columnBlob(1);
            break;
        default: break;
        }
        // The key is passed as a view, so a callback that keeps it must copy it.
        found(rows.columnText(0), std::move(value));
    }
    // Rows read before an error have already reached the callback, so on failure the caller holds
    // a partial load.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace glim
