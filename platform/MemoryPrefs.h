/*
 * Holds the prefs in an ordered map, with a slot cache beside it that points at the map's entries.
 * Setters add or overwrite but remove nothing, so those pointers hold until assign replaces the
 * whole map and clears the cache with it. values() hands out the map by reference, without a copy.
 */
#pragma once
// Prefs held in memory only: tests, the simulator, and the copy a persistent store reads from.
#include <map>

#include "platform/PrefSlots.h"
#include "platform/Prefs.h"

namespace glim {

class MemoryPrefs : public Prefs {
public:
    [[nodiscard]] std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::int32_t getInt(const PrefKey& key, std::int32_t defaultValue = 0) const override;
    [[nodiscard]] std::string getString(const PrefKey& key, std::string_view defaultValue = {}) const override;
    void readString(const PrefKey& key, std::string& out, std::string_view defaultValue = {}) const override;
    void setInt(const PrefKey& key, std::int32_t value) override;
    void setString(const PrefKey& key, std::string_view value) override;
    [[nodiscard]] std::optional<PrefValue> find(std::string_view key) const override;
    [[nodiscard]] std::vector<std::string> keys() const override;
    // Nothing to store, so it succeeds at once.
    Result<void> flush() override { return {}; }

    // Replaces everything: used by a backend loading its saved copy.
    void assign(std::map<std::string, PrefValue, std::less<>> values) {
        values_ = std::move(values);
        // The cached pointers lead to entries of the old map, and a missing mark could match the
        // new map's size by chance.
        slots_.forget();
    }
    [[nodiscard]] const std::map<std::string, PrefValue, std::less<>>& values() const { return values_; }

private:
    using Values = std::map<std::string, PrefValue, std::less<>>;

    Values values_;
    // Mutable because const reads fill it in.
    mutable PrefSlots<Values> slots_;
};

} // namespace glim
