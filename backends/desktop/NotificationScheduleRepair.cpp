// NotificationSchedule: a table lost while the game runs, made again from what memory holds.
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "backends/desktop/NotificationSchedule.h"
#include "backends/desktop/NotificationScheduleTables.h"

namespace glim {
namespace {

// SQLITE_ROW or SQLITE_DONE when the table reads back as the schedule reads it, else the error
// with its message.
int readsBack(sqlite3* db, const ScheduleTable& table, std::string& why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, table.select, -1, &stmt, nullptr);
    // Preparing alone can go by the schema this connection last read; a step reads it again.
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) why = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc;
}

} // namespace

NotificationSchedule::Repair NotificationSchedule::rewriteLostTables() {
    std::vector<std::pair<const ScheduleTable*, std::string>> lost;
    for (const ScheduleTable& table : kScheduleTables) {
        std::string why;
        const int rc = readsBack(db_, table, why);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) continue;
        // A damaged file is not mended by writing to it.
        if ((rc & 0xff) != SQLITE_ERROR) {
            lastCode_ = rc;
            lastError_ = why;
            return Repair::Failed;
        }
        lost.emplace_back(&table, why);
    }
    if (lost.empty()) return Repair::NoneLost;
    bool ok = true;
    for (const auto& [table, why] : lost)
        ok = ok && exec(std::string("DROP TABLE IF EXISTS ") + table->name) && exec(table->create);
    // The whole schedule from memory: every entry that read back at the start and each change since.
    ok = ok && exec("DELETE FROM notification_schedule");
    for (std::size_t i = 0; ok && i < entries_.size(); ++i) ok = writeEntry(entries_[i]);
    for (std::size_t i = 0; ok && i < channels_.size(); ++i) ok = writeChannel(channels_[i]);
    ok = ok && writeNextId();
    if (!ok) return Repair::Failed;
    for (const auto& [table, why] : lost) {
        std::string held = "next id is";
        if (table == &kScheduleTables[0]) held = std::to_string(channels_.size()) + " channels are";
        if (table == &kScheduleTables[1]) held = std::to_string(entries_.size()) + " pending notifications are";
        repairNotes_.push_back(std::string("the table ") + table->name + " was lost from the save (" + why +
                               "); it is created again and the game's " + held + " written back to it");
    }
    return Repair::Rewritten;
}

} // namespace glim
