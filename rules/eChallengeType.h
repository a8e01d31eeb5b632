#pragma once
// The kinds of daily challenge.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glim {

enum class eChallengeType : std::int32_t {
    Spins = 0,
    Spend = 1,
    EarnInSpins = 2,
    LevelUp = 3,
    Earn = 4,
};

inline constexpr std::int32_t kChallengeTypeCount = 5;

// The member's name exactly as declared: saved keys are composed from it. A value outside
// the enumeration gives its decimal number, so a bad value stays visible in keys and logs.
[[nodiscard]] inline std::string toString(eChallengeType value) {
    static constexpr std::array<std::string_view, kChallengeTypeCount> names{
        "Spins", "Spend", "EarnInSpins", "LevelUp", "Earn",
    };
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= kChallengeTypeCount) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}

} // namespace glim
