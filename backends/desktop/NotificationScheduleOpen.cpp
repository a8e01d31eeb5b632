// NotificationSchedule: opening the tables, checking their shape and reading them back.
#include "backends/desktop/NotificationSchedule.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "backends/desktop/NotificationScheduleTables.h"
#include "platform/Log.h"

namespace glim {
namespace {

constexpr std::string_view kTag = "notifications";

// Updating on conflict keeps the row's rowid, so a channel registered again with a new name stays
// at its place when the channels are read back by rowid. INSERT OR REPLACE would give it a new
// rowid and move it to the end.
constexpr const char* kUpsertChannel =
    "INSERT INTO notification_channels(id, name, description, importance) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(id) DO UPDATE SET name = excluded.name, description = excluded.description, "
    "importance = excluded.importance";
// REPLACE also covers an id whose row load() skipped: that row stays in the file, and with the
// counter lost its id can be given out again.
constexpr const char* kInsertEntry =
    "INSERT OR REPLACE INTO notification_schedule(id, channel, title, body, small_icon, large_icon, fire_ticks, fire_kind, "
    "due_ms) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
constexpr const char* kDeleteEntry = "DELETE FROM notification_schedule WHERE id = ?1";
constexpr const char* kStoreNextId =
    "INSERT INTO notification_ids(name, value) VALUES('next', ?1) ON CONFLICT(name) DO UPDATE SET value = excluded.value";

// The low byte is the primary code, so an extended one such as 267 (11 + 256) still counts as
// SQLITE_CORRUPT. ensureTables() asks this before it drops anything: a damaged file must not be
// taken for a table of the wrong shape.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// One prepared statement for the length of a scope.
class Query {
public:
    Query(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    // After a failed prepare the statement is null and finalizing it does nothing, so
    // sqlite3_errmsg() still gives the reason once the Query is gone.
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    [[nodiscard]] int prepared() const { return rc_; }
    [[nodiscard]] sqlite3_stmt* get() const { return stmt_; }

private:
    // Must stay declared before rc_: members are initialised in this order, and rc_'s initialiser
    // stores the handle here. The other way round, the nullptr would overwrite it.
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool isText(sqlite3_stmt* row, int column) { return sqlite3_column_type(row, column) == SQLITE_TEXT; }
bool isInteger(sqlite3_stmt* row, int column) { return sqlite3_column_type(row, column) == SQLITE_INTEGER; }
// The length is asked after the text, so it counts the UTF-8 bytes just returned, and a zero byte
// inside the string does not cut it short.
std::string text(sqlite3_stmt* row, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}
// NULL means no icon, which differs from an empty string. A value of another type clears ok but
// never sets it, so one flag can gather the checks of a whole row.
std::optional<std::string> optionalText(sqlite3_stmt* row, int column, bool& ok) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return std::nullopt;
    ok = ok && isText(row, column);
    return text(row, column);
}

} // namespace

// Never returns null: when attach() fails, the caller gets an empty schedule that works in memory.
std::unique_ptr<NotificationSchedule> NotificationSchedule::open(std::shared_ptr<SaveDatabase> save) {
    std::unique_ptr<NotificationSchedule> schedule(new NotificationSchedule());
    // Taken now because the move into attach() leaves save empty.
    const std::string file = save ? save->file().string() : std::string("the save");
    if (!schedule->attach(std::move(save))) {
        // attach() sets openProblem_ only for some failures; for the others SQLite's last message
        // is the reason. It has to be read before closeDatabase() clears db_.
        std::string why = schedule->openProblem_;
        if (why.empty() && schedule->db_) why = sqlite3_errmsg(schedule->db_);
        Log::warning(kTag, "the notification schedule cannot be kept in " + file + " (" + why +
                               "); it is kept in memory for this run only");
        schedule->closeDatabase();
        // attach() can fail halfway, for instance with the channels read and the entries not. What
        // was loaded is dropped so the run does not start from part of a schedule.
        schedule->channels_.clear();
        schedule->entries_.clear();
        schedule->nextId_ = 1;
        schedule->writesOk_ = false;
    }
    return schedule;
}

std::unique_ptr<NotificationSchedule> NotificationSchedule::inMemory() {
    return std::unique_ptr<NotificationSchedule>(new NotificationSchedule());
}

// The last commit comes before closeDatabase(), because writeChanges() needs the prepared
// statements and the place among the save's tables.
NotificationSchedule::~NotificationSchedule() {
    if (save_) {
        {
            // The lock ends before the commit: hasChanges() and writeChanges() take the same
            // mutex, which is not recursive, and would deadlock. Setting checkTables_ makes
            // hasChanges() true even with no change left, so lost tables are looked for; after a
            // failed commit that search is left out.
            std::lock_guard lock(mutex_);
            checkTables_ = writesOk_;
        }
        (void)save_->commit();
    }
    closeDatabase();
}

// Runs twice after a failed open, from open() and from the destructor, so each handle is set to
// null once finalized. The statements go before save_, since dropping it may release the
// connection they belong to.
void NotificationSchedule::closeDatabase() {
    for (sqlite3_stmt** stmt :
         {&savepoint_, &release_, &rollbackTo_, &upsertChannel_, &insertEntry_, &deleteEntry_, &storeNextId_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (save_) save_->leave(*this);
    save_.reset();
    db_ = nullptr;
}

bool NotificationSchedule::attach(std::shared_ptr<SaveDatabase> save) {
    // Never opens the file itself: the preference store did, and a save that is not open here
    // is one it could not open or create.
    if (!save || !save->connection().isOpen()) {
        openProblem_ = "the save is not open";
        return false;
    }
    db_ = save->connection().handle();
    if (!save->isWritable()) {
        // What is there still counts; changes stay in memory, as the preference store's do.
        for (const ScheduleTable& table : kScheduleTables)
            if (Query shape(db_, table.select); shape.prepared() != SQLITE_OK) return false;
        if (!load()) return false;
        // With db_ null and save_ never set, the schedule is not joined to the save, and no commit
        // asks it for its changes.
        db_ = nullptr;
        writesOk_ = false;
        Log::warning(kTag, "the save " + save->file().string() +
                               " cannot be written; changes to the notification schedule last this run only");
        return true;
    }
    if (!ensureTables()) return false;
    if (!load() || !prepareWrites()) {
        openProblem_ = std::string("cannot read it: ") + sqlite3_errmsg(db_);
        return false;
    }
    // Joining comes last, so a commit never reaches a schedule whose tables, entries or statements
    // are not ready.
    save_ = std::move(save);
    save_->join(*this);
    return true;
}

bool NotificationSchedule::ensureTables() {
    // A save without any of the tables is new; one that has some lost the others.
    bool anyTable = false;
    {
        // Asked before the loop below, which creates tables and would make a new save look like
        // one that had lost some.
        Query known(db_, "SELECT 1 FROM sqlite_master WHERE name IN ('notification_channels', "
                         "'notification_schedule', 'notification_ids')");
        if (known.prepared() != SQLITE_OK) return false;
        anyTable = sqlite3_step(known.get()) == SQLITE_ROW;
    }
    for (const ScheduleTable& table : kScheduleTables) {
        // Preparing the select is the shape test: it fails when the table or a column it names is
        // missing. Extra columns pass, and the types of the values are left to load().
        Query shape(db_, table.select);
        if (shape.prepared() == SQLITE_OK) continue;
        if (isDamage(shape.prepared())) {
            openProblem_ = std::string("the save is damaged: ") + sqlite3_errmsg(db_);
            return false;
        }
        // Copied now, because the next query on this connection replaces the message.
        const std::string why = sqlite3_errmsg(db_);
        bool found = false;
        {
            // Tells a wrong shape from a missing table. The scope finalizes this query before the
            // DROP, which SQLite refuses while a read on the same connection is still active.
            Query exists(db_, "SELECT 1 FROM sqlite_master WHERE name = ?1");
            if (exists.prepared() != SQLITE_OK) return false;
            sqlite3_bind_text(exists.get(), 1, table.name, -1, SQLITE_STATIC);
            found = sqlite3_step(exists.get()) == SQLITE_ROW;
        }
        if (found) {
            Log::warning(kTag, std::string("the table ") + table.name + " is not as expected (" + why +
                                   "); it is started again empty");
            const std::string drop = std::string("DROP TABLE IF EXISTS ") + table.name;
            if (sqlite3_exec(db_, drop.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        }
        if (sqlite3_exec(db_, table.create, nullptr, nullptr, nullptr) != SQLITE_OK) {
            openProblem_ = std::string("cannot create ") + table.name + ": " + sqlite3_errmsg(db_);
            return false;
        }
        if (!found && anyTable && &table == &kScheduleTables[1]) {
            Log::warning(kTag, "the table notification_schedule is missing from the save; it is created again "
                               "empty, and the notifications it held are lost");
        }
    }
    return true;
}

// False means the tables could not be read to their end; a row with bad values is only counted and
// left in the file.
bool NotificationSchedule::load() {
    int skipped = 0;
    {
        Query rows(db_, kScheduleTables[0].select);
        if (rows.prepared() != SQLITE_OK) return false;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            const std::int64_t importance = sqlite3_column_int64(row, 3);
            // The range is checked on the 64-bit value before the cast to the enum, so an
            // importance of 6 skips the row.
            if (!isText(row, 0) || !isText(row, 1) || !isText(row, 2) || !isInteger(row, 3) || importance < 0 ||
                importance > 5) {
                ++skipped;
                continue;
            }
            channels_.push_back({text(row, 0), text(row, 1), text(row, 2),
                                 static_cast<NotificationImportance>(importance)});
        }
        if (rc != SQLITE_DONE) return false;
    }
    {
        Query rows(db_, kScheduleTables[1].select);
        if (rows.prepared() != SQLITE_OK) return false;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            const std::int64_t id = sqlite3_column_int64(row, 0);
            const std::int64_t ticks = sqlite3_column_int64(row, 6);
            const std::int64_t kind = sqlite3_column_int64(row, 7);
            // The channel only has to be text: an entry whose channel is not registered is still
            // loaded.
            bool ok = id >= 1 && id <= kLastId && isText(row, 1) && isText(row, 2) && isText(row, 3) &&
                      isInteger(row, 6) && DateTime::isValidTicks(ticks) && isInteger(row, 7) && kind >= 0 &&
                      kind <= 2 && isInteger(row, 8);
            ScheduleEntry entry;
            entry.id = static_cast<std::int32_t>(id);
            entry.channelId = text(row, 1);
            entry.notification.title = text(row, 2);
            entry.notification.text = text(row, 3);
            entry.notification.smallIcon = optionalText(row, 4, ok);
            entry.notification.largeIcon = optionalText(row, 5, ok);
            entry.notification.fireTime = DateTime(ticks, static_cast<DateTimeKind>(kind));
            entry.dueUnixMs = sqlite3_column_int64(row, 8);
            // Checked only here because both optionalText() calls can still clear ok.
            if (!ok) {
                ++skipped;
                continue;
            }
            entries_.push_back(std::move(entry));
        }
        if (rc != SQLITE_DONE) return false;
    }
    // The rows come in id order, so the last entry has the highest id. With 3 and 7 pending, a
    // stored counter of 12 gives 12, while a missing one gives 8. In 64 bits, adding one to
    // kLastId does not overflow.
    std::int64_t next = entries_.empty() ? 1 : std::int64_t{entries_.back().id} + 1;
    {
        Query row(db_, kScheduleTables[2].select);
        int rc = row.prepared();
        if (rc == SQLITE_OK) rc = sqlite3_step(row.get());
        if (rc == SQLITE_ROW && isInteger(row.get(), 0)) {
            // Kept as the file has it, even when it lags behind the entries: the difference is how
            // hasChanges() and writeJournal() know that the counter must be written.
            nextIdInFile_ = sqlite3_column_int64(row.get(), 0);
            next = std::max<std::int64_t>(next, nextIdInFile_);
        } else if (rc == SQLITE_ROW) ++skipped;
        else if (rc != SQLITE_DONE) return false;
    }
    // One past the last id cannot be given out: -1 says the ids are used up.
    nextId_ = next > kLastId ? -1 : static_cast<std::int32_t>(std::max<std::int64_t>(next, 1));
    if (skipped > 0)
        Log::warning(kTag, "skipped " + std::to_string(skipped) + " stored notification rows that do not read back");
    return true;
}

// Needs the tables to exist, so it runs after ensureTables(). SQLite prepares these statements
// again by itself when the schema changes, so they outlive a table that rewriteLostTables() drops
// and creates. If one fails, closeDatabase() finalizes those already made.
bool NotificationSchedule::prepareWrites() {
    // The three savepoint statements must use the same name. ROLLBACK TO undoes the writes but
    // leaves the savepoint open, which is why writeChanges() still runs release_ after it.
    const std::array<std::pair<sqlite3_stmt**, const char*>, 7> statements{
        {{&savepoint_, "SAVEPOINT notification_schedule"},
         {&release_, "RELEASE notification_schedule"},
         {&rollbackTo_, "ROLLBACK TO notification_schedule"},
         {&upsertChannel_, kUpsertChannel},
         {&insertEntry_, kInsertEntry},
         {&deleteEntry_, kDeleteEntry},
         {&storeNextId_, kStoreNextId}}};
    for (const auto& [stmt, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) return false;
    return true;
}

} // namespace glim
