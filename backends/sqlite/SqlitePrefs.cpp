#include "backends/sqlite/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/Log.h"

namespace glim {

SqlitePrefs::~SqlitePrefs() {
    if (!dirty_.empty()) (void)flush();
}

std::int32_t SqlitePrefs::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* value = std::get_if<std::int32_t>(&it->second.value)) return *value;
    return defaultValue;
}

std::string SqlitePrefs::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const auto* value = std::get_if<std::string>(&it->second.value)) return *value;
    return std::string(defaultValue);
}

void SqlitePrefs::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{value, false}).first;
    } else {
        // Rewriting the same value is common (counters refreshed every frame) and needs no commit.
        const auto* old = std::get_if<std::int32_t>(&it->second.value);
        if (old && *old == value) return;
        it->second.value = value;
    }
    markDirty(*it);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{std::string(value), false}).first;
    } else {
        const auto* old = std::get_if<std::string>(&it->second.value);
        if (old && *old == value) return;
        it->second.value = std::string(value);
    }
    markDirty(*it);
}

std::optional<PrefValue> SqlitePrefs::find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.value;
}

std::vector<std::string> SqlitePrefs::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& [key, entry] : values_) result.push_back(key);
    std::sort(result.begin(), result.end());
    return result;
}

void SqlitePrefs::markDirty(Values::value_type& entry) {
    if (entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

std::vector<std::string> SqlitePrefs::unsavedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(dirty_.size());
    for (const auto* entry : dirty_) keys.push_back(entry->first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

Result<void> SqlitePrefs::flush() {
    if (dirty_.empty()) return {};
    auto committed = commitDirty();
    if (!committed) {
        // Whoever stops on a failed flush (a quit) can say what is lost.
        std::string keys;
        for (const auto& key : unsavedKeys()) keys += (keys.empty() ? "" : ", ") + key;
        committed = fail(committed.error() + " (not saved: " + keys + ")");
    }
    return noteFlush(std::move(committed));
}

Result<void> SqlitePrefs::commitDirty() {
    if (!db_.isOpen()) {
        if (!retryCreate_) return fail("the save " + file_.string() + " cannot be written: " + report_.problem);
        if (auto created = createSave(); !created) return created;
        retryCreate_ = false;
        report_.created = true;
        report_.persistent = true;
        Log::info("save", "created the save " + file_.string());
    }

    int rc = begin_.run();
    if (rc == SQLITE_OK) {
        for (auto* it : dirty_) {
            upsert_.bind(1, std::string_view(it->first));
            if (const auto* number = std::get_if<std::int32_t>(&it->second.value)) upsert_.bind(2, *number);
            else upsert_.bind(2, std::string_view(std::get<std::string>(it->second.value)));
            if ((rc = upsert_.run()) != SQLITE_OK) break;
        }
    }
    if (rc == SQLITE_OK) rc = commit_.run();
    if (rc != SQLITE_OK) {
        std::string why = db_.message();
        // Some errors (a full disk among them) have already rolled the transaction back.
        if (!sqlite3_get_autocommit(db_.handle())) (void)rollback_.run();
        return fail("could not write the save " + file_.string() + ": " + why);
    }

    for (auto* it : dirty_) it->second.dirty = false;
    dirty_.clear();
    return {};
}

Result<void> SqlitePrefs::noteFlush(Result<void> result) {
    if (result) {
        if (!failure_.empty()) {
            Log::info("save", "the save " + file_.string() + " is written again, after " +
                                  std::to_string(failedFlushes_) + " failed attempts");
            failure_.clear();
            failedFlushes_ = 0;
        }
        return result;
    }
    if (failure_.empty()) {
        failure_ = result.error();
        Log::error("save", result.error() + "; the game goes on with its values in memory and keeps trying");
    }
    ++failedFlushes_;
    return result;
}

} // namespace glim
