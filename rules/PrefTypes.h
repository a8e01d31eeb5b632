#pragma once
// The type each saved key holds, composed keys included. A store that finds a value of another
// type under a key (an older build, a tool, a hand edit) converts it or keeps the save aside by
// this table, instead of reading it as missing and writing a default over it.
#include <optional>
#include <string_view>

namespace glim {

enum class PrefType {
    Int,     // a 32-bit integer
    String,  // free text
    Flag,    // text, "true" when set
    Date,    // text: the decimal form of a packed 64-bit date
};

class PrefTypes {
public:
    // Nothing for a key the game does not save.
    [[nodiscard]] static std::optional<PrefType> of(std::string_view key);
};

} // namespace glim
