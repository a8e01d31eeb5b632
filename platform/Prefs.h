#pragma once
// The player's persistent key-value store: 32-bit integers and strings under string keys.
// A missing key reads as the default passed; writes replace the value at once in memory and
// reach storage when the frame ends (flush).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/Result.h"

namespace glim {

using PrefValue = std::variant<std::int32_t, std::string>;

class Prefs {
public:
    virtual ~Prefs() = default;

    [[nodiscard]] virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // The stored value with its type, or nothing when the key is absent.
    [[nodiscard]] virtual std::optional<PrefValue> find(std::string_view key) const = 0;
    [[nodiscard]] virtual std::vector<std::string> keys() const = 0;

    // Makes every write so far durable. Called once at the end of each frame, on pause and on
    // quit. A failure leaves the values in memory and is retried on the next flush.
    virtual Result<void> flush() = 0;
};

} // namespace glim
