#pragma once
// The ads SDK of a replay. The house ads are drawn in the scene and load on play time, so the
// replay shows them again with the recorded timings (the inner SDK); this checks that each
// request and each ad's event is the recorded one, in order, and stops the replay at the
// first that is not.
#include <memory>

#include "platform/AdsSdk.h"
#include "replay/ReplayFeed.h"

namespace glim::replay {

class ReplayingAdsSdk final : public AdsSdk {
public:
    ReplayingAdsSdk(std::unique_ptr<AdsSdk> inner, ReplayFeed& feed) : inner_(std::move(inner)), feed_(feed) {}

    void initialize(std::string_view appId) override { inner_->initialize(appId); }
    [[nodiscard]] std::shared_ptr<InterstitialAd> loadInterstitial(std::string_view unitId) override;
    [[nodiscard]] std::shared_ptr<RewardedAd> loadRewarded(std::string_view unitId) override;

private:
    void expect(const nlohmann::json& what);
    void watch(Ad& ad, std::uint64_t number);

    std::unique_ptr<AdsSdk> inner_;
    ReplayFeed& feed_;
    std::uint64_t ads_ = 0;
};

} // namespace glim::replay
