#pragma once
// Amounts have no cap: a sum past the 32-bit range wraps as the game's integers always have,
// rather than overflowing, which C++ leaves undefined.
#include <cstdint>

namespace glim {

[[nodiscard]] constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace glim
