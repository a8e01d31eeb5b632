/*
 * Decides whether a value read from the save can serve as its key's type. A value already in the
 * right form passes unchanged; otherwise it is reduced to a whole number if that loses nothing,
 * and the number is rewritten in the wanted type. Whatever fails both steps is Unfit, never
 * rounded or cut short. Values of unknown keys skip the conversion, and a separate path describes
 * values for messages.
 */
#include "backends/sqlite/StoredValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace glim {
namespace {

constexpr std::size_t kShownChars = 40;

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// Digits with an optional leading '-', nothing else: "007" is 7, " 7", "+7" and "7.0" are not numbers.
std::optional<std::int64_t> cleanInteger(const std::string& text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" parses as 12 but stops early, so the end must be reached as well. Digits too large
    // for an int64 fail through ec.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A real that holds a whole number an int64 can carry.
std::optional<std::int64_t> wholeReal(double real) {
    // Infinity equals its own truncation, so it needs the separate finite test. 7.0 passes; 7.5
    // does not, as it truncates to 7.
    if (!std::isfinite(real) || std::trunc(real) != real) return std::nullopt;
    // 2^63 is exactly representable; anything at or beyond it is out of range.
    if (real < -9223372036854775808.0 || real >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(real);
}

// The value as a whole number, whatever it was stored as.
std::optional<std::int64_t> asInteger(const StoredValue& found) {
    switch (found.storage) {
    case StoredValue::Storage::Integer: return found.integer;
    case StoredValue::Storage::Real: return wholeReal(found.real);
    case StoredValue::Storage::Text: return cleanInteger(found.bytes);
    default: return std::nullopt;
    }
}

Conformed converted(PrefValue value) { return {Conformed::Outcome::Converted, std::move(value)}; }
Conformed fits(PrefValue value) { return {Conformed::Outcome::Fits, std::move(value)}; }

} // namespace

std::string StoredValue::describe() const {
    switch (storage) {
    case Storage::Integer: return "the integer " + std::to_string(integer);
    case Storage::Real: {
        // The shortest form of a double takes at most 24 characters, so 32 are enough.
        std::array<char, 32> text{};
        const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), real);
        return "the real number " + std::string(text.data(), ec == std::errc{} ? end : text.data());
    }
    case Storage::Text: {
        // Saves are outside input: nothing unprintable or overlong reaches the log.
        std::string shown;
        for (std::size_t i = 0; i < bytes.size() && i < kShownChars; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            // The quote is replaced as well, so the text cannot seem to end before its closing
            // quote.
            shown += (c >= 0x20 && c < 0x7f && c != '\'') ? static_cast<char>(c) : '?';
        }
        if (bytes.size() > kShownChars) shown += "...";
        return "the text '" + shown + "'";
    }
    case Storage::Blob: return "a blob of " + std::to_string(bytes.size()) + " bytes";
    case Storage::Null: return "NULL";
    }
    return "an unknown value";
}

Conformed conform(SavedType type, const StoredValue& found) {
    const bool isText = found.storage == StoredValue::Storage::Text;
    // Text fits a Flag key whatever it says; it is not checked against "true" or "false".
    if (type != SavedType::Int && isText) return fits(found.bytes);
    // An integer beyond 32 bits, such as 3000000000, goes on to the conversion below and ends as
    // Unfit there.
    if (type == SavedType::Int && found.storage == StoredValue::Storage::Integer && fitsInt32(found.integer))
        return fits(static_cast<std::int32_t>(found.integer));

    const auto number = asInteger(found);
    // A default Conformed is Unfit and has no value.
    if (!number) return {};
    switch (type) {
    case SavedType::Int:
        if (!fitsInt32(*number)) return {};
        return converted(static_cast<std::int32_t>(*number));
    // The integer 7 and the real 7.0 both become "7".
    case SavedType::Text: return converted(std::to_string(*number));
    case SavedType::Flag:
        if (*number == 1) return converted(std::string("true"));
        if (*number == 0) return converted(std::string("false"));
        return {};
    }
    return {};
}

// Converts nothing: the real 7.0 and the integer 3000000000 both give nullopt, and loadValues()
// counts them as skipped.
std::optional<PrefValue> asStored(const StoredValue& found) {
    if (found.storage == StoredValue::Storage::Integer && fitsInt32(found.integer))
        return static_cast<std::int32_t>(found.integer);
    if (found.storage == StoredValue::Storage::Text) return found.bytes;
    return std::nullopt;
}

} // namespace glim
