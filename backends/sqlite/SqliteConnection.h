#pragma once
// One owned sqlite3 connection. Everything SQLite-specific about errors lives here, so the rest of
// the backend speaks in codes and messages.
#include <filesystem>
#include <string>

struct sqlite3;

namespace glim {

class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection() { close(); }
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens the file with SQLITE_OPEN_* flags. On failure the connection stays closed and
    // message() says why.
    int open(const std::filesystem::path& file, int flags);
    // Opens the file read-only and tells SQLite that nothing will change it, so it neither locks
    // nor needs the -shm beside it: the one way to read a WAL save in a folder that cannot be
    // written. Changes left in its -wal are not seen, so it is only for a save without any.
    int openImmutable(const std::filesystem::path& file);
    // Leaves the -wal and -shm files as they are, instead of checkpointing them into the file:
    // used before moving a damaged save aside, so what is kept is what was found.
    void closeWithoutCheckpoint();
    void close();

    [[nodiscard]] bool isOpen() const { return db_ != nullptr; }
    [[nodiscard]] bool isReadOnly() const;
    // A transaction is open (some errors, a full disk among them, end it on their own).
    [[nodiscard]] bool inTransaction() const;
    [[nodiscard]] sqlite3* handle() const { return db_; }

    // Runs statements that return no rows.
    int exec(const char* sql);
    // The first column of the first row of a one-value query, as text.
    int queryText(const char* sql, std::string& out);

    [[nodiscard]] std::string message() const;
    [[nodiscard]] const std::string& openFailure() const { return openFailure_; }

    // The file holds something that is not a readable database.
    [[nodiscard]] static bool isDamage(int code);

private:
    sqlite3* db_ = nullptr;
    std::string openFailure_;
};

} // namespace glim
