#pragma once
// The pending notifications, the registered channels and the next id, kept in tables of their
// own in the save's database (beside the preference store's, on a second connection: WAL lets
// both work on one file). Every change but forget() is committed as it is made, so the schedule
// survives a restart and a crash together with the save.
//
// The tables are checked when opened: one that is missing is created, one of the wrong shape is
// dropped and created again, and rows that do not read back are skipped; each repair is logged
// (a missing id counter is made again quietly: the ids go on after the pending ones). A table
// that goes missing or changes shape while the game runs is found at the next failed write and
// at closing, made again and filled from what the game holds, with a warning.
// A database that cannot be opened or written leaves the schedule in memory for the run, with
// one warning. Nothing here throws.
//
// Not thread-safe: the owner serialises calls. The owner's flush and destruction write what
// forget() left.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Notifications.h"

struct sqlite3;
struct sqlite3_stmt;

namespace glim {

struct ScheduleEntry {
    std::int32_t id = 0;
    std::string channelId;
    Notification notification;
    // The one moment it is due: milliseconds since 1970-01-01 00:00:00 UTC.
    std::int64_t dueUnixMs = 0;

    bool operator==(const ScheduleEntry&) const = default;
};

class NotificationSchedule {
public:
    // The last id that can be given out; after it, add() refuses.
    static constexpr std::int32_t kLastId = 2'147'483'647;

    // The tables in the database file `save`, which the preference store has already opened
    // (it creates the file and recognises a damaged one; opening it first here would make an
    // empty file look like someone else's database to it).
    [[nodiscard]] static std::unique_ptr<NotificationSchedule> open(const std::filesystem::path& save);
    // Nothing on disk: for tests and runs without a save.
    [[nodiscard]] static std::unique_ptr<NotificationSchedule> inMemory();

    ~NotificationSchedule();
    NotificationSchedule(const NotificationSchedule&) = delete;
    NotificationSchedule& operator=(const NotificationSchedule&) = delete;

    // The database is open and the last write to it succeeded.
    [[nodiscard]] bool isPersistent() const { return db_ != nullptr && writesOk_; }

    // A channel already registered with the same values writes nothing.
    void registerChannel(const NotificationChannel& channel);
    [[nodiscard]] const std::vector<NotificationChannel>& channels() const { return channels_; }
    [[nodiscard]] const NotificationChannel* channel(const std::string& id) const;

    // Stores the entry under the next id (entry.id is ignored) and returns that id; -1 once
    // every id has been given out.
    std::int32_t add(ScheduleEntry entry);
    // False when the id is not pending.
    bool remove(std::int32_t id);
    // Removes it at once here, and from the database at the next flush(): for a thread that
    // must not write to the save while the preference store may be committing.
    bool forget(std::int32_t id);
    // Writes what forget() left, in one transaction; what fails stays for the next flush.
    void flush();
    // Pending entries in id order, which is the order they were added.
    [[nodiscard]] const std::vector<ScheduleEntry>& entries() const { return entries_; }
    [[nodiscard]] const ScheduleEntry* find(std::int32_t id) const;
    [[nodiscard]] std::int32_t nextId() const { return nextId_; }

private:
    NotificationSchedule() = default;
    bool attach(const std::filesystem::path& save);
    bool ensureTables();
    bool load();
    bool prepareWrites();
    // Steps a statement that returns no rows and resets it. On failure lastError_ holds that
    // call's own message, read before anything else on the connection can replace it.
    int run(sqlite3_stmt* stmt);
    bool writeEntry(const ScheduleEntry& entry);
    bool writeChannel(const NotificationChannel& channel);
    bool writeNextId();
    // After a failed write: rolls back, and when a table is missing or of another shape makes
    // it again from what memory holds; otherwise reports the failure.
    void saveFailed(const std::string& what);
    // Makes every table that is missing or of another shape again and writes the whole schedule
    // held in memory back, in one transaction, with a warning. False when no table was lost or
    // the repair failed too.
    bool recreateLostTables();
    // Logs the first failed write of the run as a warning and the rest at debug level.
    void writeFailed(const std::string& what, const std::string& why);
    void closeDatabase();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsertChannel_ = nullptr;
    sqlite3_stmt* insertEntry_ = nullptr;
    sqlite3_stmt* deleteEntry_ = nullptr;
    sqlite3_stmt* storeNextId_ = nullptr;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduleEntry> entries_;
    std::vector<std::int32_t> forgotten_;
    std::string openProblem_;
    std::string lastError_;
    int lastCode_ = 0;
    std::int32_t nextId_ = 1;
    bool writesOk_ = true;
    bool writeFailureReported_ = false;
};

} // namespace glim
