#pragma once
// The five prizes of the fortune wheel.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glim {

enum class eRewardType : std::int32_t {
    Reward1 = 0,
    Reward2 = 1,
    Reward3 = 2,
    Reward4 = 3,
    Reward5 = 4,
};

inline constexpr std::int32_t kRewardTypeCount = 5;

// The member's name exactly as declared: saved keys are composed from it. A value outside
// the enumeration gives its decimal number, so a bad value stays visible in keys and logs.
[[nodiscard]] inline std::string toString(eRewardType value) {
    static constexpr std::array<std::string_view, kRewardTypeCount> names{
        "Reward1", "Reward2", "Reward3", "Reward4", "Reward5",
    };
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= kRewardTypeCount) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}

} // namespace glim
