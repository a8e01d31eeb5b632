#pragma once
// The one rule of the star rewards that the main-screen dot, the counters and the reward modal
// share: the N-star reward of a currency can be collected once enough of it has been gathered,
// and only once.
#include <array>
#include <cstdint>

#include "rules/CryptoData.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

class Prefs;

class StarRewards {
public:
    [[nodiscard]] static bool isCollected(const Prefs& prefs, std::int32_t stars, eCryptoCurrency type);
    [[nodiscard]] static bool isEligableForReward(const Prefs& prefs, const CryptoReward& reward, std::int32_t stars,
                                                  eCryptoCurrency type);
    // The one-, two- and three-star rewards of a currency's record.
    [[nodiscard]] static std::array<const CryptoReward*, 3> rewardsOf(const CryptoData& record);
    [[nodiscard]] static bool anyEligable(const Prefs& prefs, const CryptoData& record);
};

} // namespace glim
