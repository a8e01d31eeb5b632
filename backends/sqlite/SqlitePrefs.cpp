/*
 * Serves prefs from the map values_ and gathers pointers to changed entries in dirty_, so gets and
 * sets touch no file. flush() asks the shared SaveDatabase to commit, which calls back
 * writeChanges() inside its transaction and committed() once the data is in the file. An entry is
 * in dirty_ exactly while its dirty flag is set, and both are cleared only in committed(), so a
 * failed commit loses no change.
 */
#include "backends/sqlite/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>

#include "backends/sqlite/SaveSchema.h"

namespace glim {

// options_ is declared before save_ and so initialised first; save_ must read the limits from the
// member, as the parameter has been moved from.
SqlitePrefs::SqlitePrefs(std::filesystem::path file, Options options)
    : options_(std::move(options)),
      save_(std::make_shared<SaveDatabase>(std::move(file),
                                           SaveDatabase::Options{options_.readOnly, options_.maxPageCount})) {
    // The save keeps a plain pointer to this store, so the store has to stay at its address until
    // it leaves.
    save_->join(*this);
}

SqlitePrefs::~SqlitePrefs() {
    // Flushing comes before leaving, because a part that has left is no longer in the commit.
    // Leaving is needed even with nothing to write: others may share save_ and keep it alive after
    // this store is gone.
    if (!dirty_.empty()) (void)flush();
    save_->leave(*this);
}

std::int32_t SqlitePrefs::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A value of the other type is not converted: asking for an int where "7" is stored as text
    // gives the default.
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
    // A new key is marked dirty whatever its value, even one equal to the default a reader would
    // pass.
    if (it == values_.end()) markDirty(*values_.emplace(std::string(key), Entry{value, false}).first);
    else store(*it, value);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) markDirty(*values_.emplace(std::string(key), Entry{std::string(value), false}).first);
    else store(*it, value);
}

// The slot cache notes where entries are; a read through it changes no value.
std::int32_t SqlitePrefs::getInt(const PrefKey& key, std::int32_t defaultValue) const {
    // find() takes a map it may change, hence the cast in a const method.
    const auto* entry = slots_.find(const_cast<Values&>(values_), key);
    if (!entry) return defaultValue;
    if (const auto* value = std::get_if<std::int32_t>(&entry->second.value)) return *value;
    return defaultValue;
}

std::string SqlitePrefs::getString(const PrefKey& key, std::string_view defaultValue) const {
    const auto* entry = slots_.find(const_cast<Values&>(values_), key);
    if (!entry) return std::string(defaultValue);
    if (const auto* value = std::get_if<std::string>(&entry->second.value)) return *value;
    return std::string(defaultValue);
}

void SqlitePrefs::setInt(const PrefKey& key, std::int32_t value) {
    // A key with no entry yet goes to the text overload, which inserts it.
    if (auto* entry = slots_.find(values_, key)) store(*entry, value);
    else setInt(key.text(), value);
}

void SqlitePrefs::setString(const PrefKey& key, std::string_view value) {
    if (auto* entry = slots_.find(values_, key)) store(*entry, value);
    else setString(key.text(), value);
}

void SqlitePrefs::store(Values::value_type& entry, std::int32_t value) {
    const auto* old = std::get_if<std::int32_t>(&entry.second.value);
    // Only the same type and the same value count as unchanged; writing 7 over the text "7"
    // replaces it and marks the key dirty.
    if (old && *old == value) return;
    entry.second.value = value;
    markDirty(entry);
}

void SqlitePrefs::store(Values::value_type& entry, std::string_view value) {
    const auto* old = std::get_if<std::string>(&entry.second.value);
    if (old && *old == value) return;
    // The new string is built before the old one is replaced, so value may be a view into this
    // entry's own text.
    entry.second.value = std::string(value);
    markDirty(entry);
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
    // The map's order is arbitrary, so sorting gives callers the same list for the same keys.
    std::sort(result.begin(), result.end());
    return result;
}

void SqlitePrefs::markDirty(Values::value_type& entry) {
    // Keeps each entry in dirty_ once. Setting coins to 5 and then 6 before a flush leaves one
    // pointer, and the row is written with 6.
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

Result<void> SqlitePrefs::flush() { return save_->commit(); }

Result<bool> SqlitePrefs::writeChanges(SqliteConnection& db) {
    if (!upsert_.isPrepared() && upsert_.prepare(db.handle(), SaveSchema::kUpsert) != SQLITE_OK)
        return fail("cannot prepare writes to the prefs: " + db.message());
    // dirty_ is only read here, since the transaction can still fail after this part has written;
    // the next commit then writes the same keys again.
    for (auto* it : dirty_) {
        upsert_.bind(1, std::string_view(it->first));
        // Bound by the type held in memory, so the number 7 is stored as INTEGER and the string
        // "7" as TEXT.
        if (const auto* number = std::get_if<std::int32_t>(&it->second.value)) upsert_.bind(2, *number);
        else upsert_.bind(2, std::string_view(std::get<std::string>(it->second.value)));
        // An error here fails the commit for the other parts too, unlike a false result.
        if (upsert_.run() != SQLITE_OK) return fail(db.message());
    }
    return true;
}

void SqlitePrefs::committed() {
    // The flags are reached through the pointers, so they are reset before the list is emptied. A
    // flag left set would make markDirty() skip that key's later changes.
    for (auto* it : dirty_) it->second.dirty = false;
    dirty_.clear();
}

std::string SqlitePrefs::unsaved() const {
    std::string keys;
    // The separator is left out while the result is empty, so two keys give "coins, spins".
    for (const auto& key : unsavedKeys()) keys += (keys.empty() ? "" : ", ") + key;
    return keys;
}

} // namespace glim
