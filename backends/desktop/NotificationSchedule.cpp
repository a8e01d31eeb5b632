/*
 * Keeps notifications and channels in memory and queues what changed for a database file. Calls
 * that alter the schedule do so under mutex_ and, when save_ is set, add a Change that names the
 * entry or channel but carries none of its data. flush asks save_ to commit, and the write helpers
 * put rows into prepared statements and note the last error. Changes before index writing_ are
 * neither searched nor erased here.
 */
#include "backends/desktop/NotificationSchedule.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "platform/Log.h"

namespace glim {
namespace {

constexpr std::string_view kTag = "notifications";

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call. The length
// is passed because a view may lack a terminator.
void bindText(sqlite3_stmt* stmt, int index, std::string_view value) {
    sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}
// A missing icon is stored as NULL, which keeps it apart from an empty name.
void bindOptionalText(sqlite3_stmt* stmt, int index, const std::optional<std::string>& value) {
    if (value) bindText(stmt, index, *value);
    else sqlite3_bind_null(stmt, index);
}

} // namespace

// Runs a bound statement that yields no rows; even SQLITE_ROW counts as a failure.
int NotificationSchedule::run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        lastCode_ = rc;
        // The connection's message is this step's only while its code is this step's: a bind or
        // a reset in between sets it to "not an error".
        lastError_ = sqlite3_extended_errcode(db_) == rc ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    // Done after a failure too, so the next use starts fresh and inherits no old values. The error
    // is read first, since these calls can change it.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool NotificationSchedule::writeEntry(const ScheduleEntry& entry) {
    sqlite3_stmt* insert = insertEntry_;
    sqlite3_bind_int(insert, 1, entry.id);
    bindText(insert, 2, entry.channelId);
    bindText(insert, 3, entry.notification.title);
    bindText(insert, 4, entry.notification.text);
    bindOptionalText(insert, 5, entry.notification.smallIcon);
    bindOptionalText(insert, 6, entry.notification.largeIcon);
    // Ticks alone do not tell which kind of time they are, so the kind is stored beside them.
    sqlite3_bind_int64(insert, 7, entry.notification.fireTime.ticks());
    sqlite3_bind_int(insert, 8, static_cast<int>(entry.notification.fireTime.kind()));
    sqlite3_bind_int64(insert, 9, entry.dueUnixMs);
    return run(insert) == SQLITE_OK;
}

bool NotificationSchedule::writeChannel(const NotificationChannel& channel) {
    bindText(upsertChannel_, 1, channel.id);
    bindText(upsertChannel_, 2, channel.name);
    bindText(upsertChannel_, 3, channel.description);
    sqlite3_bind_int(upsertChannel_, 4, static_cast<int>(channel.importance));
    return run(upsertChannel_) == SQLITE_OK;
}

// Widened to 64 bits before adding one, so the sum cannot overflow the 32-bit id. A nextId_ of 5
// is stored as 5, and -1 as kLastId + 1.
std::int64_t NotificationSchedule::storedNextId() const {
    // Past the last id the counter stays one beyond it, which no load accepts as an id.
    return nextId_ < 1 ? std::int64_t{kLastId} + 1 : nextId_;
}

bool NotificationSchedule::writeNextId() {
    sqlite3_bind_int64(storeNextId_, 1, storedNextId());
    if (run(storeNextId_) != SQLITE_OK) return false;
    // Updated only after a successful write, so a failure leaves the last value known to be in the
    // file.
    nextIdWritten_ = storedNextId();
    return true;
}

bool NotificationSchedule::exec(const std::string& sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    lastCode_ = rc;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

// The first failure is a warning and later ones go to the debug log, so a broken disk does not
// flood it.
void NotificationSchedule::writeFailed(const std::string& what, const std::string& why) {
    writesOk_ = false;
    const std::string message = what + ": " + why + "; the schedule is kept in memory";
    if (!writeFailureReported_) Log::warning(kTag, message);
    else Log::debug(kTag, message);
    writeFailureReported_ = true;
}

// Takes no lock. The pointer leads into channels_ and may dangle once another channel is
// registered.
const NotificationChannel* NotificationSchedule::channel(const std::string& id) const {
    const auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
    return it != channels_.end() ? &*it : nullptr;
}

void NotificationSchedule::registerChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    // Registering the same values again queues no write.
    if (it != channels_.end() && *it == channel) return;
    // A channel registered again takes the new values, as the devices' services do.
    if (it != channels_.end()) *it = channel;
    else channels_.push_back(channel);
    // One write of its latest values is enough.
    if (save_ && !pendingChange(Change::Kind::Channel, 0, channel.id))
        changes_.push_back({Change::Kind::Channel, 0, channel.id});
}

std::int32_t NotificationSchedule::add(ScheduleEntry entry) {
    std::lock_guard lock(mutex_);
    if (nextId_ < 1) {
        Log::error(kTag, "every notification id has been given out; \"" + entry.notification.title + "\" is not scheduled");
        return -1;
    }
    // Replaces whatever id the caller set. Ids only grow, so appending keeps entries_ sorted,
    // which the binary searches in remove and find rely on.
    entry.id = nextId_;
    // After kLastId the counter becomes -1 instead of overflowing, and later calls are turned away
    // above.
    nextId_ = entry.id == kLastId ? -1 : entry.id + 1;
    entries_.push_back(std::move(entry));
    if (save_) changes_.push_back({Change::Kind::Add, entries_.back().id, {}});
    return entries_.back().id;
}

bool NotificationSchedule::remove(std::int32_t id) {
    std::lock_guard lock(mutex_);
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const ScheduleEntry& e, std::int32_t value) { return e.id < value; });
    // lower_bound gives the first id not below the one asked for: with 3 and 5 stored, asking for
    // 4 lands on 5, which is not a match.
    if (it == entries_.end() || it->id != id) return false;
    entries_.erase(it);
    if (!save_) return true;
    // Added since the last commit: then the file never needs to hear of it (the next id is
    // written all the same, so the id is not given out again after a restart).
    const auto added = std::find_if(changes_.begin() + static_cast<std::ptrdiff_t>(writing_), changes_.end(),
                                    [id](const Change& c) { return c.kind == Change::Kind::Add && c.id == id; });
    // If 7 was added and removed since, both leave no trace in the queue; if its Add lies before
    // writing_, a Remove follows it.
    if (added != changes_.end()) changes_.erase(added);
    else changes_.push_back({Change::Kind::Remove, id, {}});
    return true;
}

void NotificationSchedule::flush() {
    if (save_) (void)save_->commit();
}

// Takes no lock itself; the caller holds mutex_, as registerChannel does.
bool NotificationSchedule::pendingChange(Change::Kind kind, std::int32_t id, const std::string& channel) const {
    return std::any_of(changes_.begin() + static_cast<std::ptrdiff_t>(writing_), changes_.end(),
                       [&](const Change& c) { return c.kind == kind && c.id == id && c.channel == channel; });
}

// Turns false after writeFailed, though the schedule goes on working in memory.
bool NotificationSchedule::isPersistent() const {
    std::lock_guard lock(mutex_);
    return save_ != nullptr && writesOk_;
}

// The pointer leads into entries_, so an add or remove can make it stale.
const ScheduleEntry* NotificationSchedule::find(std::int32_t id) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const ScheduleEntry& e, std::int32_t value) { return e.id < value; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

} // namespace glim
