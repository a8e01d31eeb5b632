/*
 * Decides from the saved coin count and collected marks whether a star reward can be taken.
 */
#include "progression/StarRewards.h"

#include "platform/Prefs.h"
#include "rules/PrefKeys.h"

namespace glim {

bool StarRewards::isCollected(const Prefs& prefs, std::int32_t stars, eCryptoCurrency type) {
    return prefs.getString(PrefKeys::collectedRewardKey(stars, type)) == PrefKeys::kTrue;
}

bool StarRewards::isEligableForReward(const Prefs& prefs, const CryptoReward& reward, std::int32_t stars,
                                      eCryptoCurrency type) {
    // Reaching the threshold exactly is enough.
    return prefs.getInt(PrefKeys::coinCountKey(type)) >= reward.threshold && !isCollected(prefs, stars, type);
}

// Entry n - 1 holds the n-star reward; the pointers lead into record, so it must outlive them.
std::array<const CryptoReward*, 3> StarRewards::rewardsOf(const CryptoData& record) {
    return {&record.oneStarReward, &record.twoStarReward, &record.threeStarReward};
}

bool StarRewards::anyEligable(const Prefs& prefs, const CryptoData& record) {
    const auto rewards = rewardsOf(record);
    // One collectable reward is enough, so the search stops there.
    for (std::int32_t n = 1; n <= 3; ++n)
        if (isEligableForReward(prefs, *rewards[static_cast<std::size_t>(n - 1)], n, record.type)) return true;
    return false;
}

} // namespace glim
