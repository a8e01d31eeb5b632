#pragma once
// The symbol index of a reel cell. Position2 is the mana symbol, Position5 the crypto symbol.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glim {

enum class eSexPosition : std::int32_t {
    Position1 = 0,
    Position2 = 1,
    Position3 = 2,
    Position4 = 3,
    Position5 = 4,
    Position6 = 5,
    Position7 = 6,
    Position8 = 7,
    Position9 = 8,
    Position10 = 9,
    Position11 = 10,
    Position12 = 11,
    Position13 = 12,
    Position14 = 13,
    Position15 = 14,
    Position16 = 15,
};

inline constexpr std::int32_t kSexPositionCount = 16;

// The member's name exactly as declared: saved keys are composed from it. A value outside
// the enumeration gives its decimal number, so a bad value stays visible in keys and logs.
[[nodiscard]] inline std::string toString(eSexPosition value) {
    static constexpr std::array<std::string_view, kSexPositionCount> names{
        "Position1", "Position2", "Position3", "Position4", "Position5", "Position6", "Position7",
        "Position8", "Position9", "Position10", "Position11", "Position12", "Position13",
        "Position14", "Position15", "Position16",
    };
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= kSexPositionCount) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}

} // namespace glim
