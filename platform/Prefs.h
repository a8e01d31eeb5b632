#pragma once
// The player's persistent key-value store: 32-bit integers and strings under string keys.
// A missing key reads as the default passed; writes replace the value at once in memory and
// reach storage when the frame ends (flush).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/Result.h"

namespace glim {

using PrefValue = std::variant<std::int32_t, std::string>;

// A key the game knows when it is built. It takes a number the first time it is used, and a
// store keeps a slot under that number, so reading the key again compares no text. Keys made at
// run time ("ShibacoinCount") stay plain text.
class PrefKey {
public:
    explicit constexpr PrefKey(std::string_view text) : text_(text) {}
    // A copy shares the key's number, so copies never use up more slots.
    PrefKey(const PrefKey& other) : text_(other.text_), slot_(other.slot()) {}
    PrefKey& operator=(const PrefKey&) = delete;

    [[nodiscard]] constexpr std::string_view text() const { return text_; }
    constexpr operator std::string_view() const { return text_; }
    friend constexpr bool operator==(const PrefKey& key, std::string_view text) { return key.text_ == text; }
    // 1, 2, ... in the order keys are first used, the same in every store.
    [[nodiscard]] std::size_t slot() const {
        const std::size_t known = slot_.load(std::memory_order_acquire);
        return known != 0 ? known : takeSlot();
    }

private:
    [[nodiscard]] std::size_t takeSlot() const;

    std::string_view text_;
    mutable std::atomic<std::size_t> slot_{0};
};

class Prefs {
public:
    virtual ~Prefs() = default;

    [[nodiscard]] virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // The same for a key known when the game is built; a store may find it through its slot.
    [[nodiscard]] virtual std::int32_t getInt(const PrefKey& key, std::int32_t defaultValue = 0) const {
        return getInt(key.text(), defaultValue);
    }
    [[nodiscard]] virtual std::string getString(const PrefKey& key, std::string_view defaultValue = {}) const {
        return getString(key.text(), defaultValue);
    }
    // The string into out, so a caller that reads the same key often reuses out's room.
    virtual void readString(const PrefKey& key, std::string& out, std::string_view defaultValue = {}) const {
        out = getString(key, defaultValue);
    }
    virtual void setInt(const PrefKey& key, std::int32_t value) { setInt(key.text(), value); }
    virtual void setString(const PrefKey& key, std::string_view value) { setString(key.text(), value); }

    // The stored value with its type, or nothing when the key is absent.
    [[nodiscard]] virtual std::optional<PrefValue> find(std::string_view key) const = 0;
    [[nodiscard]] virtual std::vector<std::string> keys() const = 0;

    // Makes every write so far durable. Called once at the end of each frame, on pause and on
    // quit. A failure leaves the values in memory and is retried on the next flush.
    virtual Result<void> flush() = 0;
};

} // namespace glim
