/*
 * Passes ad requests to the inner SDK and compares each request and ad event, as a small JSON
 * array, with the next recorded ads entry.
 */
#include "replay/ReplayingAdsSdk.h"

#include <string>

#include "replay/ReplayFormat.h"

namespace glim::replay {

// Once the feed has ended nothing is compared, so late ad events pass unchecked.
void ReplayingAdsSdk::expect(const nlohmann::json& what) {
    if (feed_.ended()) return;
    const nlohmann::json recorded = feed_.take(kAds, what.dump());
    if (recorded != what) feed_.mismatch(kAds, "gave " + what.dump() + " where the recording holds " + recorded.dump());
}

void ReplayingAdsSdk::watch(Ad& ad, std::uint64_t number) {
    ad.onAdLoaded.addListener([this, number] { expect(nlohmann::json::array({"loaded", number})); });
    ad.onAdClosed.addListener([this, number] { expect(nlohmann::json::array({"closed", number})); });
}

std::shared_ptr<InterstitialAd> ReplayingAdsSdk::loadInterstitial(std::string_view unitId) {
    expect(nlohmann::json::array({"interstitial", std::string(unitId)}));
    auto ad = inner_->loadInterstitial(unitId);
    if (ad) watch(*ad, ++ads_);
    return ad;
}

std::shared_ptr<RewardedAd> ReplayingAdsSdk::loadRewarded(std::string_view unitId) {
    expect(nlohmann::json::array({"rewarded", std::string(unitId)}));
    auto ad = inner_->loadRewarded(unitId);
    if (ad) {
        // Both kinds of ad share one counter and a null ad takes no number: after an interstitial
        // numbered 1, this ad is 2 and its reward must match ["earned",2].
        const std::uint64_t number = ++ads_;
        watch(*ad, number);
        ad->onUserEarnedReward.addListener([this, number] { expect(nlohmann::json::array({"earned", number})); });
    }
    return ad;
}

} // namespace glim::replay
