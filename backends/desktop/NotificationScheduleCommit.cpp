// NotificationSchedule: its changes, written in the save's transaction.
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "backends/desktop/NotificationSchedule.h"
#include "platform/Log.h"

namespace glim {
namespace {

constexpr std::string_view kTag = "notifications";

// Refused by the schedule's own tables (a missing table or column, a constraint, a trigger):
// undone alone, while the rest of the frame commits. Anything else (a full disk, an I/O error, a
// lock) fails the whole commit, so the frame stays whole.
bool refusedByTheTables(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ||
           primary == SQLITE_TOOBIG;
}

} // namespace

bool NotificationSchedule::hasChanges() const {
    std::lock_guard lock(mutex_);
    return !changes_.empty() || checkTables_ || storedNextId() != nextIdInFile_;
}

std::string NotificationSchedule::unsaved() const {
    std::lock_guard lock(mutex_);
    if (changes_.empty()) return {};
    const std::size_t n = changes_.size();
    return "the notification schedule (" + std::to_string(n) + (n == 1 ? " change)" : " changes)");
}

Result<bool> NotificationSchedule::writeChanges(SqliteConnection& db) {
    std::lock_guard lock(mutex_);
    writing_ = changes_.size();
    if (run(savepoint_) != SQLITE_OK) return fail(lastError_);
    // At closing: a table lost since the last write would take the pending notifications with it.
    Repair repair = checkTables_ ? rewriteLostTables() : Repair::NoneLost;
    if (repair == Repair::Failed) {
        if (!db.inTransaction()) return fail(lastError_);
        run(rollbackTo_);
        repair = Repair::NoneLost;
    }
    std::string what;
    if (repair == Repair::NoneLost && !writeJournal(what)) {
        const std::string why = lastError_;
        const int code = lastCode_;
        if (!db.inTransaction() || !refusedByTheTables(code)) return fail(why);
        run(rollbackTo_);
        // A missing table or column is a plain SQLITE_ERROR.
        repair = (code & 0xff) == SQLITE_ERROR ? rewriteLostTables() : Repair::Failed;
        if (repair != Repair::Rewritten) {
            if (!db.inTransaction()) return fail(lastError_);
            run(rollbackTo_);
            run(release_);
            writing_ = 0;
            nextIdWritten_ = -1;
            repairNotes_.clear();
            writeFailed(what, why);
            return false;
        }
    }
    if (run(release_) != SQLITE_OK) return fail(lastError_);
    return true;
}

bool NotificationSchedule::writeJournal(std::string& what) {
    for (std::size_t i = 0; i < writing_; ++i) {
        const Change& change = changes_[i];
        switch (change.kind) {
        case Change::Kind::Add: {
            // Removed again before it reached the file: nothing to write.
            const ScheduleEntry* entry = find(change.id);
            if (entry && !writeEntry(*entry)) {
                what = "cannot save the notification \"" + entry->notification.title + "\"";
                return false;
            }
            break;
        }
        case Change::Kind::Remove:
            sqlite3_bind_int(deleteEntry_, 1, change.id);
            if (run(deleteEntry_) != SQLITE_OK) {
                what = "cannot remove the notification " + std::to_string(change.id) + " from the save";
                return false;
            }
            break;
        case Change::Kind::Channel:
            if (const NotificationChannel* registered = channel(change.channel); registered && !writeChannel(*registered)) {
                what = "cannot save the channel " + change.channel;
                return false;
            }
            break;
        }
    }
    // The counter with the entries, so a crash cannot let an id be given out again.
    if (storedNextId() != nextIdInFile_ && !writeNextId()) {
        what = "cannot save the next notification id";
        return false;
    }
    return true;
}

void NotificationSchedule::committed() {
    std::lock_guard lock(mutex_);
    changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(writing_));
    writing_ = 0;
    if (nextIdWritten_ >= 0) nextIdInFile_ = nextIdWritten_;
    nextIdWritten_ = -1;
    checkTables_ = false;
    writesOk_ = true;
    for (const std::string& note : repairNotes_) Log::warning(kTag, note);
    repairNotes_.clear();
}

void NotificationSchedule::notCommitted() {
    std::lock_guard lock(mutex_);
    writing_ = 0;
    nextIdWritten_ = -1;
    checkTables_ = false;
    // A table found lost is found again at the next commit.
    repairNotes_.clear();
    writesOk_ = false;
}

} // namespace glim
