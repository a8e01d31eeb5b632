/*
 * Owns one sqlite3 handle, null while closed, and passes SQLite's codes straight back. A failed
 * open leaves no handle to ask, so its message is copied to openFailure_, and message() picks
 * whichever source applies. The query calls use the handle as it is, so open() must have succeeded
 * first.
 */
#include "backends/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

namespace glim {

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), openFailure_(std::move(other.openFailure_)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    // Without this test, assigning a connection to itself would close the handle it is meant to
    // keep.
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        openFailure_ = std::move(other.openFailure_);
    }
    return *this;
}

int SqliteConnection::open(const std::filesystem::path& file, int flags) {
    close();
    openFailure_.clear();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand back a handle that carries the message.
        openFailure_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // The message belongs to the handle, so it is copied before this close. Closing a null
        // handle does nothing.
        sqlite3_close_v2(db);
        return rc;
    }
    // Later calls then return extended codes, such as 266 (SQLITE_IOERR_READ) where the primary
    // code is 10 (SQLITE_IOERR).
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    return SQLITE_OK;
}

int SqliteConnection::openImmutable(const std::filesystem::path& file) {
    // A URI, so every byte of the path that could read as URI syntax ('?', '#', '%') is escaped.
    std::string uri = "file:";
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    for (const unsigned char c : (ec ? file : absolute).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the NUL. A space becomes %20. The
            // bytes are unsigned, so one above 127 still gives two digits, as C3 gives %C3.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    // Added after the escaping, because this question mark has to be read as URI syntax.
    uri += "?immutable=1";
    return open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void SqliteConnection::closeWithoutCheckpoint() {
    if (!db_) return;
    // The setting belongs to the open handle, so it must be made before close().
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
}

// db_ is cleared as the handle is given up, so a second call, or the destructor afterwards, does
// nothing.
void SqliteConnection::close() {
    // close_v2 defers the close until the last statement is finalised, so the owner's order of
    // destruction cannot leak the handle.
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

bool SqliteConnection::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

bool SqliteConnection::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

int SqliteConnection::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

// Steps once and ignores further rows. No row and a NULL both give an empty string with SQLITE_OK;
// on an error out keeps what it held.
int SqliteConnection::queryText(const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied into out before the finalize below.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text ? text : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string SqliteConnection::message() const { return db_ ? sqlite3_errmsg(db_) : openFailure_; }

bool SqliteConnection::isDamage(int code) {
    // The low byte of an extended code is its primary code: 779 (SQLITE_CORRUPT_INDEX) gives 11,
    // SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace glim
