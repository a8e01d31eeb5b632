#pragma once
// The game's single point of contact with ads. One shared instance lives for the whole run:
// the first one created is kept and later duplicates remove themselves.
//
// For now it only paces the interstitials of the spin cycle and records the ones the game asks
// for, so the tests can see when an ad would show. The ad flow itself (the SDK, the five ad slots, the
// rewarded videos and the timed interstitial) comes later; `videoDidFinish` is here already
// so the controller can subscribe to it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class AdsManager : public Behaviour {
public:
    AdsManager() = default;
    ~AdsManager() override;

    [[nodiscard]] std::string_view typeName() const override { return "AdsManager"; }

    // The shared instance; nullptr before the first one wakes and after it is destroyed.
    [[nodiscard]] static AdsManager* Instance() { return _instance; }

    void awake() override;
    void onDestroy() override;

    // Asks for the main interstitial.
    void ShowInterstitial();

    // A spin has started: counts it and asks for the main interstitial on every
    // SHOW_COUNTER_ON-th count, unless the player has no ads.
    void spinStarted(bool noAds);
    // Spins started since launch, for the interstitial pacing. Starting at 8 puts the first
    // interstitial on the second spin of a run.
    std::int32_t counter = 8;
    // An interstitial every this many spins; 0 turns the pacing off.
    std::int32_t SHOW_COUNTER_ON = 10;

    // The play time, in seconds, of each ShowInterstitial call, oldest first.
    [[nodiscard]] const std::vector<double>& interstitialRequests() const { return interstitialRequests_; }
    [[nodiscard]] std::size_t interstitialRequestCount() const { return interstitialRequests_.size(); }

    // Seconds of play between timed interstitials.
    static constexpr std::int32_t interstellarEverySec = 180;

    // Raised when the player has earned the main rewarded video's reward.
    Event<> videoDidFinish;

private:
    inline static AdsManager* _instance = nullptr;
    std::vector<double> interstitialRequests_;
};

} // namespace glim
