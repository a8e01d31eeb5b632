/*
 * Keeps integer and string values in one ordered map, reached by plain text or by a PrefKey. Text
 * calls search the map each time, while PrefKey calls go through the slot cache, which remembers
 * an entry's address once it is found. Both routes end at the same entries, so they can be mixed.
 * A typed read that meets no entry, or one of the other type, gives the default.
 */
#include "platform/MemoryPrefs.h"

namespace glim {

std::int32_t MemoryPrefs::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
    return defaultValue;
}

std::string MemoryPrefs::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(defaultValue);
}

// Replaces the value whatever its type was: an int written over a string makes later string reads
// give their default.
void MemoryPrefs::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
}

void MemoryPrefs::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    // The search compares views, so a std::string key is built just for a new entry.
    if (it == values_.end()) values_.emplace(std::string(key), std::string(value));
    else it->second = std::string(value);
}

// The slot cache notes where entries are; a read through it changes no value.
std::int32_t MemoryPrefs::getInt(const PrefKey& key, std::int32_t defaultValue) const {
    const auto* entry = slots_.find(const_cast<Values&>(values_), key);
    if (!entry) return defaultValue;
    if (const auto* value = std::get_if<std::int32_t>(&entry->second)) return *value;
    return defaultValue;
}

std::string MemoryPrefs::getString(const PrefKey& key, std::string_view defaultValue) const {
    const auto* entry = slots_.find(const_cast<Values&>(values_), key);
    if (!entry) return std::string(defaultValue);
    if (const auto* value = std::get_if<std::string>(&entry->second)) return *value;
    return std::string(defaultValue);
}

void MemoryPrefs::readString(const PrefKey& key, std::string& out, std::string_view defaultValue) const {
    const auto* entry = slots_.find(const_cast<Values&>(values_), key);
    // Null for a missing key and for an integer alike, so both take the default below.
    const auto* value = entry ? std::get_if<std::string>(&entry->second) : nullptr;
    if (value) out = *value;
    // The per-second ticks read dates never stored, with no default: that path stays short.
    else if (defaultValue.empty()) out.clear();
    else out.assign(defaultValue);
}

void MemoryPrefs::setInt(const PrefKey& key, std::int32_t value) {
    // A new key goes through the text overload, and the map's growth voids the slot's missing
    // mark: noted at size 3 it holds 4, but at size 4 the check wants 5, so the next find searches
    // again.
    if (auto* entry = slots_.find(values_, key)) entry->second = value;
    else setInt(key.text(), value);
}

void MemoryPrefs::setString(const PrefKey& key, std::string_view value) {
    auto* entry = slots_.find(values_, key);
    if (!entry) return setString(key.text(), value);
    // Into the text already there, in its room: a spin writes and clears its record each time.
    if (auto* text = std::get_if<std::string>(&entry->second)) text->assign(value);
    else entry->second = std::string(value);
}

std::optional<PrefValue> MemoryPrefs::find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemoryPrefs::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    // In the map's key order, not the order of writing.
    for (const auto& [key, value] : values_) result.push_back(key);
    return result;
}

} // namespace glim
