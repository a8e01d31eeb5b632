#pragma once
// A star reward of a currency: mana paid once enough of the currency has been collected.
#include <cstdint>

namespace glim {

struct CryptoReward {
    std::int32_t threshold = 0;
    std::int32_t reward = 0;
};

} // namespace glim
