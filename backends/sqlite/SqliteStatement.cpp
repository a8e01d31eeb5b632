/*
 * Takes one SQLite statement through its cycle: prepare once, bind, step, read the columns of the
 * current row, then reset for the next use. The object alone owns the handle, and moving or
 * finalizing leaves it null, so nothing is released twice. Views from the column readers point
 * into SQLite's memory and end with the next step, reset or finalize.
 */
#include "backends/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace glim {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalize the very statement it is meant to keep.
    if (this != &other) {
        finalize();
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int SqliteStatement::prepare(sqlite3* db, const char* sql) {
    finalize();
    // Kept for the whole session: tell SQLite so it can plan for reuse.
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void SqliteStatement::finalize() {
    if (stmt_) sqlite3_finalize(std::exchange(stmt_, nullptr));
}

int SqliteStatement::bind(int index, std::string_view text) {
    // Parameters count from 1, while result columns count from 0. The explicit length means the
    // view needs no terminating zero.
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int SqliteStatement::bind(int index, std::int32_t value) { return sqlite3_bind_int(stmt_, index, value); }

int SqliteStatement::step() { return sqlite3_step(stmt_); }

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::run() {
    int rc = step();
    reset();
    // A returned row counts as success too, and its contents are dropped.
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::columnReal(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view SqliteStatement::columnBlob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    // A zero-length blob gives a null pointer just as NULL does, so both read as an empty view.
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string_view();
}

std::string_view SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked for after the text, because fetching the text may convert the value and
    // change its size.
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string_view();
}

} // namespace glim
