#pragma once
// One prepared statement, kept for the life of its connection and reset after each use.
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace glim {

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement() { finalize(); }
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int prepare(sqlite3* db, const char* sql);
    void finalize();
    [[nodiscard]] bool isPrepared() const { return stmt_ != nullptr; }

    // Text is bound without a copy: it must stay alive until reset().
    int bind(int index, std::string_view text);
    int bind(int index, std::int32_t value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    void reset();
    // Step and reset for a statement that returns no rows; SQLITE_OK on success.
    int run();

    [[nodiscard]] int columnType(int column) const;
    [[nodiscard]] std::int64_t columnInt(int column) const;
    [[nodiscard]] double columnReal(int column) const;
    [[nodiscard]] std::string_view columnText(int column) const;
    [[nodiscard]] std::string_view columnBlob(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace glim
