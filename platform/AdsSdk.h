#pragma once
// The mobile ads SDK as the ad manager sees it: initialised once with the app id, it loads
// one ad per request for an ad unit. An ad says how far it has come and is shown at most once; a
// slot that wants another ad asks for a fresh one. The SDK's notifications arrive on the main
// loop as the ad's events.
#include <memory>
#include <string_view>

#include "common/Event.h"

namespace glim {

enum class AdState { Loading, Loaded, FailedToLoad, Showing, Closed };

[[nodiscard]] constexpr std::string_view adStateName(AdState state) {
    switch (state) {
    case AdState::Loading: return "loading";
    case AdState::Loaded: return "loaded";
    case AdState::FailedToLoad: return "failed";
    case AdState::Showing: return "showing";
    case AdState::Closed: return "closed";
    }
    return "unknown";
}

class Ad {
public:
    virtual ~Ad() = default;
    [[nodiscard]] virtual AdState state() const = 0;
    [[nodiscard]] bool isLoaded() const { return state() == AdState::Loaded; }
    // Does nothing unless the ad is loaded.
    virtual void show() = 0;

    Event<> onAdLoaded;
    Event<> onAdClosed;
};

class InterstitialAd : public Ad {};

class RewardedAd : public Ad {
public:
    // The player watched enough to earn the reward; closing early raises nothing.
    Event<> onUserEarnedReward;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    virtual void initialize(std::string_view appId) = 0;
    // Starts loading a fresh ad of the unit. The SDK holds on to an ad it is showing until it
    // closes, so the ad's events still reach their listeners after the caller has dropped it
    // for the next one (the ad manager re-requests a slot right after every show).
    [[nodiscard]] virtual std::shared_ptr<InterstitialAd> loadInterstitial(std::string_view unitId) = 0;
    [[nodiscard]] virtual std::shared_ptr<RewardedAd> loadRewarded(std::string_view unitId) = 0;
};

} // namespace glim
