#pragma once
// The schedule's tables, as its opening and its repair both know them.
#include <array>

namespace glim {

struct ScheduleTable {
    const char* name;
    const char* create;
    // Every column the schedule reads, so a table of another shape fails to prepare.
    const char* select;
};

// Rowid tables, so channels read back in the order they were first registered.
inline constexpr std::array<ScheduleTable, 3> kScheduleTables{{
    {"notification_channels",
     "CREATE TABLE notification_channels(id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
     "description TEXT NOT NULL, importance INTEGER NOT NULL)",
     "SELECT id, name, description, importance FROM notification_channels ORDER BY rowid"},
    {"notification_schedule",
     "CREATE TABLE notification_schedule(id INTEGER PRIMARY KEY, channel TEXT NOT NULL, title TEXT NOT NULL, "
     "body TEXT NOT NULL, small_icon TEXT, large_icon TEXT, fire_ticks INTEGER NOT NULL, "
     "fire_kind INTEGER NOT NULL, due_ms INTEGER NOT NULL)",
     "SELECT id, channel, title, body, small_icon, large_icon, fire_ticks, fire_kind, due_ms "
     "FROM notification_schedule ORDER BY id"},
    {"notification_ids", "CREATE TABLE notification_ids(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
     "SELECT value FROM notification_ids WHERE name = 'next'"},
}};

} // namespace glim
