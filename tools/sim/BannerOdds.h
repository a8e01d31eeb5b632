#pragma once
// How often the win banner shows each star group: every pay line of the enumeration paid at a
// bet and given to the banner's own multiple and thresholds, as the payout does.
#include <array>
#include <cstdint>

#include "tools/sim/SpinEnumeration.h"

namespace glim::sim {

struct BannerOdds {
    std::int32_t bet = 0;
    // Index 0 is no banner, then two to five stars.
    std::array<double, 5> stars{};
    [[nodiscard]] double anyBanner() const { return 1.0 - stars[0]; }
};

[[nodiscard]] BannerOdds bannerOdds(const SpinEnumeration& enumeration, std::int32_t bet);

} // namespace glim::sim
