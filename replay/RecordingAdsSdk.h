#pragma once
// The ads SDK, each request and each ad's events written down: ["interstitial" or "rewarded",
// unit], then [event, the ad's number] for "loaded", "closed" and "earned" as the SDK raises them.
#include <memory>

#include "platform/AdsSdk.h"
#include "replay/SessionRecorder.h"

namespace glim::replay {

class RecordingAdsSdk final : public AdsSdk {
public:
    RecordingAdsSdk(std::unique_ptr<AdsSdk> inner, SessionRecorder& recorder)
        : inner_(std::move(inner)), recorder_(recorder) {}

    void initialize(std::string_view appId) override { inner_->initialize(appId); }
    [[nodiscard]] std::shared_ptr<InterstitialAd> loadInterstitial(std::string_view unitId) override;
    [[nodiscard]] std::shared_ptr<RewardedAd> loadRewarded(std::string_view unitId) override;

private:
    void watch(Ad& ad, std::uint64_t number);

    std::unique_ptr<AdsSdk> inner_;
    SessionRecorder& recorder_;
    std::uint64_t ads_ = 0;
};

} // namespace glim::replay
