#pragma once
// A value as it lies in the save, before it is known to fit its key, and the rule that makes it
// fit. Only the game writes the save, but an older build, a tool or a hand edit may have stored a
// number as text or a flag as an integer; reading such a value as missing would let the next
// write put a default over the player's progress.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Prefs.h"

namespace glim {

// What a key holds, as far as the store is concerned.
enum class SavedType {
    Int,   // a 32-bit integer
    Text,  // any text
    Flag,  // text, "true" when set
};

struct StoredValue {
    enum class Storage { Integer, Real, Text, Blob, Null };

    Storage storage = Storage::Null;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string bytes;  // the text, or the blob

    // "the text 'lots'", "the integer 7", ...: for messages, short and printable.
    [[nodiscard]] std::string describe() const;
};

struct Conformed {
    enum class Outcome {
        Fits,       // stored as its key's type
        Converted,  // a clean number, now in its key's type
        Unfit,      // cannot be read as its key's type without guessing
    };
    Outcome outcome = Outcome::Unfit;
    std::optional<PrefValue> value;  // unless Unfit
};

// Int keys take an integer in 32-bit range, or the same number written as decimal text or as a
// whole real. Text keys take text, or any integer as its decimal text. Flags take text, or the
// numbers 1 ("true") and 0 ("false", not set); any other number there is not a clean flag.
[[nodiscard]] Conformed conform(SavedType type, const StoredValue& found);

// What a key the game does not know is read as: an int or text as stored, else nothing.
[[nodiscard]] std::optional<PrefValue> asStored(const StoredValue& found);

} // namespace glim
