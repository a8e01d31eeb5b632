#pragma once
// The pending notifications, the registered channels and the next id, kept in tables of their
// own in the save (SaveDatabase), beside the preferences and on the same connection. Every change
// is made in memory and written with the save's next commit, in the one transaction that holds
// the frame's preferences too: a notification and the id the game keeps of it in the prefs reach
// the file together, or neither does, and the schedule survives a restart and a crash with them.
//
// The tables are checked when opened: one that is missing is created, one of the wrong shape is
// dropped and created again, and rows that do not read back are skipped; each repair is logged
// (a missing id counter is made again quietly: the ids go on after the pending ones). A table
// that goes missing or changes shape while the game runs is found at the next commit that
// writes to it, and at closing, made again and filled from what the game holds, with a warning.
// A write the schedule's tables refuse (a missing table that cannot be made again, a constraint)
// is undone alone and said once: the rest of the frame commits, and the schedule's changes wait
// for the next commit. A commit that fails as a whole (a full disk, a lock) keeps them too.
// A save that is not open leaves the schedule in memory for the run, with one warning; one that
// cannot be written is read, and its changes last the run. Nothing here throws.
//
// Threads: the owner serialises calls, except that the save's commit (the preference store's
// flush, on the main thread) may run while the owner's other thread calls remove(): what the
// commit reads and writes here is guarded by a lock of its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backends/sqlite/SaveDatabase.h"
#include "backends/sqlite/SaveTables.h"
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

class NotificationSchedule final : private SaveTables {
public:
    // The last id that can be given out; after it, add() refuses.
    static constexpr std::int32_t kLastId = 2'147'483'647;

    // The tables in the save the preference store has opened (it creates the file and recognises
    // a damaged one), joined to its commits.
    [[nodiscard]] static std::unique_ptr<NotificationSchedule> open(std::shared_ptr<SaveDatabase> save);
    // Nothing on disk: for tests and runs without a save.
    [[nodiscard]] static std::unique_ptr<NotificationSchedule> inMemory();

    // Commits what is left, after making any table lost since the last write again.
    ~NotificationSchedule() override;
    NotificationSchedule(const NotificationSchedule&) = delete;
    NotificationSchedule& operator=(const NotificationSchedule&) = delete;

    // The save is open for writing and its last commit with changes here held them.
    [[nodiscard]] bool isPersistent() const;

    // A channel already registered with the same values writes nothing.
    void registerChannel(const NotificationChannel& channel);
    [[nodiscard]] const std::vector<NotificationChannel>& channels() const { return channels_; }
    [[nodiscard]] const NotificationChannel* channel(const std::string& id) const;

    // Stores the entry under the next id (entry.id is ignored) and returns that id; -1 once
    // every id has been given out.
    std::int32_t add(ScheduleEntry entry);
    // Removes it at once here, and from the file at the save's next commit. False when the id is
    // not pending.
    bool remove(std::int32_t id);
    // Commits the save now: the changes here and those of every other part of it, in one
    // transaction. A failure is logged by the save, and everything stays for the next commit.
    void flush();
    // Pending entries in id order, which is the order they were added.
    [[nodiscard]] const std::vector<ScheduleEntry>& entries() const { return entries_; }
    [[nodiscard]] const ScheduleEntry* find(std::int32_t id) const;
    [[nodiscard]] std::int32_t nextId() const { return nextId_; }

private:
    // A change made in memory and not yet in the file, in the order it was made.
    struct Change {
        enum class Kind { Add, Remove, Channel };
        Kind kind = Kind::Add;
        std::int32_t id = 0;  // of the entry added or removed
        std::string channel;  // of the channel registered
    };
    enum class Repair { NoneLost, Rewritten, Failed };

    NotificationSchedule() = default;
    bool attach(std::shared_ptr<SaveDatabase> save);
    bool ensureTables();
    bool load();
    bool prepareWrites();
    // The save's part: the changes, written inside its transaction under a savepoint of their own.
    [[nodiscard]] bool hasChanges() const override;
    Result<bool> writeChanges(SqliteConnection& db) override;
    void committed() override;
    void notCommitted() override;
    [[nodiscard]] std::string unsaved() const override;
    // The first `writing_` changes; on failure `what` says which one.
    bool writeJournal(std::string& what);
    // Steps a statement that returns no rows and resets it. On failure lastError_ holds that
    // call's own message, read before anything else on the connection can replace it.
    int run(sqlite3_stmt* stmt);
    bool exec(const std::string& sql);
    bool writeEntry(const ScheduleEntry& entry);
    bool writeChannel(const NotificationChannel& channel);
    bool writeNextId();
    // The counter as it is stored.
    [[nodiscard]] std::int64_t storedNextId() const;
    // A change of that kind waits for a commit the open transaction does not hold.
    [[nodiscard]] bool pendingChange(Change::Kind kind, std::int32_t id, const std::string& channel) const;
    // Makes every table that is missing or of another shape again and writes the whole schedule
    // held in memory back, inside the open transaction; the warnings are said once it commits.
    Repair rewriteLostTables();
    // Logs the first failed write of the run as a warning and the rest at debug level.
    void writeFailed(const std::string& what, const std::string& why);
    void closeDatabase();

    // Set once open; the schedule is joined to its commits while it is.
    std::shared_ptr<SaveDatabase> save_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* savepoint_ = nullptr;
    sqlite3_stmt* release_ = nullptr;
    sqlite3_stmt* rollbackTo_ = nullptr;
    sqlite3_stmt* upsertChannel_ = nullptr;
    sqlite3_stmt* insertEntry_ = nullptr;
    sqlite3_stmt* deleteEntry_ = nullptr;
    sqlite3_stmt* storeNextId_ = nullptr;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduleEntry> entries_;
    std::string openProblem_;
    std::int32_t nextId_ = 1;

    // Guards what a commit reads or changes while the owner's other thread may remove an entry:
    // the changes, the entries, and the state of the writes below.
    mutable std::mutex mutex_;
    std::vector<Change> changes_;
    // How many of changes_ the open transaction holds.
    std::size_t writing_ = 0;
    // At closing, the next commit looks for lost tables first.
    bool checkTables_ = false;
    // Said once the repair that made them commits.
    std::vector<std::string> repairNotes_;
    // The counter as the file holds it (0: none), and as the open transaction wrote it (-1: not).
    std::int64_t nextIdInFile_ = 0;
    std::int64_t nextIdWritten_ = -1;
    std::string lastError_;
    int lastCode_ = 0;
    bool writesOk_ = true;
    bool writeFailureReported_ = false;
};

} // namespace glim
