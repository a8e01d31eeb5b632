/*
 * Hands out ads that are loaded from birth and keeps a second reference to each, so watchShown()
 * can find those the game has put on screen. Each ad moves from Loaded to Showing to Closed and
 * never back.
 */
#include "tools/sim/WatchedAdsSdk.h"

#include <algorithm>
#include <type_traits>

namespace glim::sim {

namespace {

template <class Base>
class InstantAd final : public Base, public WatchedAdsSdk::Watchable {
public:
    [[nodiscard]] AdState state() const override { return state_; }
    void show() override {
        if (state_ == AdState::Loaded) state_ = AdState::Showing;
    }
    [[nodiscard]] bool isShowing() const override { return state_ == AdState::Showing; }
    [[nodiscard]] bool isClosed() const override { return state_ == AdState::Closed; }
    void watchToEnd() override {
        if (state_ != AdState::Showing) return;
        // The state changes before the handlers run, so a handler already sees the ad as closed
        // and a nested call does nothing. The reward comes before the close event.
        state_ = AdState::Closed;
        if constexpr (std::is_same_v<Base, RewardedAd>) this->onUserEarnedReward.invoke();
        this->onAdClosed.invoke();
    }

private:
    AdState state_ = AdState::Loaded;
};

} // namespace

std::shared_ptr<InterstitialAd> WatchedAdsSdk::loadInterstitial(std::string_view) {
    auto ad = std::make_shared<InstantAd<InterstitialAd>>();
    live_.push_back(ad);
    return ad;
}

std::shared_ptr<RewardedAd> WatchedAdsSdk::loadRewarded(std::string_view) {
    auto ad = std::make_shared<InstantAd<RewardedAd>>();
    live_.push_back(ad);
    return ad;
}

// A use count of 1 means only live_ still holds the ad; one on screen is kept even then.
int WatchedAdsSdk::watchShown() {
    // An ad nobody else holds any more can never be shown: dropped with the closed ones.
    std::erase_if(live_, [](const auto& ad) { return ad->isClosed() || (ad.use_count() == 1 && !ad->isShowing()); });
    int closed = 0;
    // Closing raises the game's handlers, which may request or show the next ad.
    for (int round = 0; round < 8; ++round) {
        // The ad is picked first and closed after the scan, because a handler may load another and
        // grow live_ mid-loop. Eight rounds bound a chain of ads that keep opening each other.
        std::shared_ptr<Watchable> shown;
        for (const auto& ad : live_)
            if (ad->isShowing()) shown = ad;
        if (!shown) break;
        shown->watchToEnd();
        ++closed;
    }
    return closed;
}

} // namespace glim::sim
