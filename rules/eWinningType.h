#pragma once
// What a symbol's rewards are paid in.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glim {

enum class eWinningType : std::int32_t {
    Coins = 0,
    Spins = 1,
    Crypto = 2,
};

inline constexpr std::int32_t kWinningTypeCount = 3;

// The member's name exactly as declared: saved keys are composed from it. A value outside
// the enumeration gives its decimal number, so a bad value stays visible in keys and logs.
[[nodiscard]] inline std::string toString(eWinningType value) {
    static constexpr std::array<std::string_view, kWinningTypeCount> names{
        "Coins", "Spins", "Crypto",
    };
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= kWinningTypeCount) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}

} // namespace glim
