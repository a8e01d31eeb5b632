/*
 * Wraps the real ads SDK so that a request is written down before it is passed on, and listeners
 * then write down what happens to the ad it returned.
 */
#include "replay/RecordingAdsSdk.h"

#include <string>

#include "replay/ReplayFormat.h"

namespace glim::replay {

// The listeners hold the recorder's address, not this object's, so the recorder has to outlive the
// ads.
void RecordingAdsSdk::watch(Ad& ad, std::uint64_t number) {
    // Listening first, the event is written down before the game acts on it.
    SessionRecorder* recorder = &recorder_;
    ad.onAdLoaded.addListener([recorder, number] { recorder->answer(kAds, nlohmann::json::array({"loaded", number})); });
    ad.onAdClosed.addListener([recorder, number] { recorder->answer(kAds, nlohmann::json::array({"closed", number})); });
}

std::shared_ptr<InterstitialAd> RecordingAdsSdk::loadInterstitial(std::string_view unitId) {
    recorder_.answer(kAds, nlohmann::json::array({"interstitial", std::string(unitId)}));
    auto ad = inner_->loadInterstitial(unitId);
    // A load that gives no ad uses up no number, and both kinds share one count: an interstitial
    // followed by a rewarded ad are 1 and 2.
    if (ad) watch(*ad, ++ads_);
    return ad;
}

std::shared_ptr<RewardedAd> RecordingAdsSdk::loadRewarded(std::string_view unitId) {
    recorder_.answer(kAds, nlohmann::json::array({"rewarded", std::string(unitId)}));
    auto ad = inner_->loadRewarded(unitId);
    if (ad) {
        const std::uint64_t number = ++ads_;
        watch(*ad, number);
        SessionRecorder* recorder = &recorder_;
        ad->onUserEarnedReward.addListener(
            [recorder, number] { recorder->answer(kAds, nlohmann::json::array({"earned", number})); });
    }
    return ad;
}

} // namespace glim::replay
