/*
 * Simulates an ad service whose ads are plain state machines moved on by the caller. An ad goes
 * from Loading to Loaded, Showing and Closed, or from Loading to FailedToLoad, and a call that
 * does not fit the current state is ignored. The loaders hand each ad to the caller and also keep
 * it in one list, which the queries for shown ads filter by state.
 */
#include "platform/MemoryAdsSdk.h"

#include <type_traits>

namespace glim {

namespace {

template <class Base>
class Fake final : public Base, public MemoryAd {
public:
    // An ad created as loaded never raises onAdLoaded, since finishLoading acts only on Loading;
    // its state tells that it is ready.
    Fake(std::string unitId, bool loaded) : unitId_(std::move(unitId)), state_(loaded ? AdState::Loaded : AdState::Loading) {}

    [[nodiscard]] AdState state() const override { return state_; }
    [[nodiscard]] const std::string& unitId() const override { return unitId_; }
    [[nodiscard]] bool isRewarded() const override { return std::is_same_v<Base, RewardedAd>; }

    void show() override {
        if (state_ == AdState::Loaded) state_ = AdState::Showing;
    }
    void finishLoading() override {
        if (state_ != AdState::Loading) return;
        // The state changes before the event, so a handler may call show() straight away.
        state_ = AdState::Loaded;
        this->onAdLoaded.invoke();
    }
    void failLoading() override {
        if (state_ == AdState::Loading) state_ = AdState::FailedToLoad;
    }
    void close(bool earned) override {
        if (state_ != AdState::Showing) return;
        state_ = AdState::Closed;
        // Decided at compile time because the reward event belongs to RewardedAd; for an
        // interstitial, earned has no effect.
        if constexpr (std::is_same_v<Base, RewardedAd>)
            if (earned) this->onUserEarnedReward.invoke();
        this->onAdClosed.invoke();
    }

private:
    std::string unitId_;
    AdState state_;
};

} // namespace

void MemoryAdsSdk::initialize(std::string_view appId) {
    appId_ = appId;
    ++initializations_;
}

std::shared_ptr<InterstitialAd> MemoryAdsSdk::loadInterstitial(std::string_view unitId) {
    auto ad = std::make_shared<Fake<InterstitialAd>>(std::string(unitId), loadsAtOnce);
    // Shared ownership keeps the ad listed after the caller lets go of it.
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<RewardedAd> MemoryAdsSdk::loadRewarded(std::string_view unitId) {
    auto ad = std::make_shared<Fake<RewardedAd>>(std::string(unitId), loadsAtOnce);
    ads_.push_back(ad);
    return ad;
}

std::vector<std::shared_ptr<MemoryAd>> MemoryAdsSdk::shown() const {
    std::vector<std::shared_ptr<MemoryAd>> result;
    // Closed is reached only from Showing, so these two states cover each ad that was ever up.
    for (const auto& ad : ads_)
        if (ad->state() == AdState::Showing || ad->state() == AdState::Closed) result.push_back(ad);
    return result;
}

std::shared_ptr<MemoryAd> MemoryAdsSdk::showing() const {
    for (const auto& ad : ads_)
        if (ad->state() == AdState::Showing) return ad;
    return nullptr;
}

} // namespace glim
