#pragma once
// The player's save: Prefs kept in an SQLite file.
//
// Reads and writes work on an in-memory copy loaded at open, so they cost a map lookup. A write
// marks its key dirty; flush() commits every dirty key in one transaction of the save's database
// (SaveDatabase: one connection, WAL, synchronous=NORMAL), together with the changes of every
// other part kept in the save (the notification schedule), so a crash loses at most the frame in
// flight and never half of it.
//
// What open() does with the file it finds:
// - none, or an empty database: a fresh save is created (report().created).
// - not a database, truncated, failing PRAGMA integrity_check, or not our tables: the file and its
//   -wal/-shm are moved aside as save.db.corrupt-<UTC time> (see DamagedSave), the move is logged as
//   an error with the kept path, and a fresh save is started (report().repaired, report().keptFile).
//   Tables beside ours are left alone: other parts keep their own data in the save.
//   With Options::readOnly nothing is moved; the damage is an error Result.
// - ours but written by a newer version of the game, or there but not openable (permissions, I/O),
//   or not a regular file (a folder, a FIFO, a device: refused before anything opens it): an error
//   Result. Nothing is touched; the caller decides how to run without it.
// - values that do not have their key's type (Options::typeOf): a clean number is converted, said
//   on the log, and written back in its type with the first flush; anything else makes the save
//   damaged as above, so no value is read as missing and overwritten by a default.
//
// A save that cannot be written still gives a working store, because the game must run: the values
// live in memory and every flush() that has something to write returns an Error, logged once when
// the failure starts and once when it ends, keeping the keys dirty for the next try.
// - Read-only file or folder around an existing save: its values are loaded and served; writes
//   stay in memory for this session (report().persistent is false). The log says so once, and
//   the failing flushes say nothing more.
// - Folder that cannot be created or written, with no save in it yet: the store starts empty in
//   memory, and each flush tries again to create the save; once that works, everything written so
//   far is committed.
// A transient failure (disk full, I/O error) keeps the connection and simply retries. A failed
// flush names the keys whose changes are not saved yet.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "backends/sqlite/SaveDatabase.h"
#include "backends/sqlite/SqliteStatement.h"
#include "backends/sqlite/StoredValue.h"
#include "platform/PrefSlots.h"
#include "platform/Prefs.h"

namespace glim {

class SqlitePrefs final : public Prefs, private SaveTables {
public:
    struct Options {
        // Opens the save without ever writing to it; flushes with changes fail as on a read-only
        // disk. For tools that inspect a save, and for tests of that failure.
        bool readOnly = false;
        // Caps the file at this many pages (0: SQLite's own limit). Tests use it as a full disk.
        std::uint32_t maxPageCount = 0;
        // The type of each key the game saves; keys it does not know are read as stored.
        std::function<std::optional<SavedType>(std::string_view key)> typeOf = nullptr;
    };

    using OpenReport = SaveDatabase::Report;

    [[nodiscard]] static Result<std::unique_ptr<SqlitePrefs>> open(const std::filesystem::path& file,
                                                                   Options options);
    [[nodiscard]] static Result<std::unique_ptr<SqlitePrefs>> open(const std::filesystem::path& file) {
        return open(file, Options{});
    }

    // Flushes what is left; a failure is logged like any other.
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    [[nodiscard]] std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::int32_t getInt(const PrefKey& key, std::int32_t defaultValue = 0) const override;
    [[nodiscard]] std::string getString(const PrefKey& key, std::string_view defaultValue = {}) const override;
    void setInt(const PrefKey& key, std::int32_t value) override;
    void setString(const PrefKey& key, std::string_view value) override;
    [[nodiscard]] std::optional<PrefValue> find(std::string_view key) const override;
    [[nodiscard]] std::vector<std::string> keys() const override;

    // Commits every key written since the last successful flush, and what the other parts of the
    // save changed meanwhile, in one transaction. Does nothing when nothing changed.
    Result<void> flush() override;

    [[nodiscard]] const OpenReport& report() const { return save_->report(); }
    [[nodiscard]] const std::filesystem::path& file() const { return save_->file(); }
    // The save's database, for the other parts kept in it to join.
    [[nodiscard]] const std::shared_ptr<SaveDatabase>& database() const { return save_; }
    [[nodiscard]] std::size_t dirtyCount() const { return dirty_.size(); }
    // The keys whose latest value is not in the file yet, sorted.
    [[nodiscard]] std::vector<std::string> unsavedKeys() const;

private:
    struct Entry {
        PrefValue value;
        bool dirty = false;
    };
    // Hashed, and looked up by string_view without building a string: reads are every frame.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    SqlitePrefs(std::filesystem::path file, Options options);

    // Opens the save found at the file, or starts a fresh one. An error means the store must not
    // be used; a save that cannot be written leaves report().persistent false.
    Result<void> attach();
    Result<void> attachExisting();
    // Loads every value, converting clean numbers stored under the wrong type; what cannot be
    // converted is returned as damage.
    Result<std::string> loadValues();
    // A fresh save after the damaged one is kept aside; an error when it cannot be moved.
    Result<void> startOver(const std::string& problem);
    // Nothing can be written this session (read-only file or folder, or readOnly option).
    void runReadOnly(std::string problem, bool chosen);
    void markDirty(Values::value_type& entry);
    // Rewriting the same value is common (counters refreshed every frame) and needs no commit.
    void store(Values::value_type& entry, std::int32_t value);
    void store(Values::value_type& entry, std::string_view value);

    // The dirty keys as the save's part.
    [[nodiscard]] bool hasChanges() const override { return !dirty_.empty(); }
    Result<bool> writeChanges(SqliteConnection& db) override;
    void committed() override;
    void notCommitted() override {}
    [[nodiscard]] std::string unsaved() const override;

    [[nodiscard]] SqliteConnection& db() { return save_->connection(); }

    Options options_;
    // Shared with the other parts kept in the save; the store is its first part.
    std::shared_ptr<SaveDatabase> save_;
    Values values_;
    mutable PrefSlots<Values> slots_;
    // Elements keep their address through rehashing, and keys are never erased.
    std::vector<Values::value_type*> dirty_;
    // Prepared at the first write, on the connection the save keeps from then on.
    SqliteStatement upsert_;
    // Values converted at open, written back in their type once the save is known to be writable.
    std::vector<std::string> converted_;
};

} // namespace glim
