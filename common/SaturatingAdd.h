#pragma once
// Amounts and counters stop at the 32-bit limits instead of overflowing: a win on a full
// balance keeps the balance at the top rather than turning it negative, and no sum of stored
// values is ever undefined behaviour.
#include <cstdint>
#include <limits>

namespace glim {

[[nodiscard]] constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    return static_cast<std::int32_t>(sum < low ? low : (sum > high ? high : sum));
}

[[nodiscard]] constexpr std::int32_t saturatingSub(std::int32_t a, std::int32_t b) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
    return static_cast<std::int32_t>(difference < low ? low : (difference > high ? high : difference));
}

} // namespace glim
