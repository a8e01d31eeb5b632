#pragma once
// The tables of the save: prefs (key → value, the value an INTEGER or TEXT as written) and meta
// (schemaVersion). A later version that changes the tables raises kVersion and upgrades older saves
// in place when they are opened.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "backends/sqlite/StoredValue.h"

namespace glim {

class SqliteConnection;

class SaveSchema {
public:
    static constexpr std::int64_t kVersion = 1;

    enum class Shape {
        Empty,    // no tables at all: a save whose creation never finished, or a new file
        Current,  // our tables, this version
        Newer,    // our tables, written by a later version of the game
        Foreign,  // some other database, or ours with its tables missing or altered
    };
    struct Inspection {
        int code = 0;  // an SQLite error when the file could not be read
        Shape shape = Shape::Empty;
        std::int64_t version = 0;
        std::string detail;  // why a Foreign file is not ours
    };

    [[nodiscard]] static Inspection inspect(SqliteConnection& db);
    // Creates the tables in one transaction; SQLITE_OK or the error.
    [[nodiscard]] static int create(SqliteConnection& db);
    // Calls found for every stored value, as it is stored: whether it fits its key is the
    // caller's to judge. SQLITE_OK or the error.
    [[nodiscard]] static int load(SqliteConnection& db,
                                  const std::function<void(std::string_view, StoredValue)>& found);

    // REPLACE rather than ON CONFLICT DO UPDATE: the same for a table without triggers or foreign
    // keys, and it evaluates the value check once instead of twice, which shows in a frame's commit.
    static constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";
};

} // namespace glim
