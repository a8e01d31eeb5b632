#pragma once
// The game's single point of contact with the ads SDK. One shared instance lives for the whole
// run: the first one created is kept and later duplicates remove themselves.
//
// It keeps one ad loading or loaded in each of five slots (three interstitials, two rewarded
// videos). Every show attempt shows the slot's ad if it has loaded and then, whatever happened,
// requests a fresh one for the slot. A timed interstitial is due about 60 s of play after
// creation and then every 180 s, re-armed whether or not an ad was ready; the game decides when
// a due one is shown (timedInterstitialDue). The SDK's reward
// notifications become the game's events; the listeners pay the game's own rewards.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Event.h"
#include "platform/AdsSdk.h"
#include "platform/Behaviour.h"
#include "platform/SharedInstance.h"

namespace glim {

class AdsManager : public Behaviour, public SharedInstance<AdsManager> {
public:
    AdsManager() = default;
    ~AdsManager() override;

    [[nodiscard]] std::string_view typeName() const override { return "AdsManager"; }

    // The shared instance; nullptr before the first one wakes and after it is destroyed.

    void awake() override;
    // Initialises the SDK with the app id and requests all five slots.
    void start() override;
    // The timed interstitial.
    void update() override;
    void onDestroy() override;

    // Seconds of play between timed interstitials.
    static constexpr std::int32_t interstellarEverySec = 180;

    // Settings; the defaults name the desktop's house ads.
    std::string appId = "glimmerhold-house";
    std::string interstitialUnitId = "house-interstitial";
    std::string wheelInterstitialUnitId = "house-interstitial-wheel";
    std::string rewardedVideoUnitId = "house-rewarded";

    // Raised when the player has earned the main rewarded video's reward.
    Event<> videoDidFinish;
    // Raised when the player has earned the daily-challenge rewarded video's reward.
    Event<> dailyChallengeVideoDidFinish;
    Event<> admobVideoFinishedLoading;
    Event<> admobInterAdClosed;

    // Play time, in whole seconds, at which the next timed interstitial is due.
    std::int32_t nextUpdate = 1;

    void RequestInterstitial();
    void RequestInterstitialDailyChallenge();
    void RequestWheelInter();
    void RequestRewardBasedVideo();
    void RequestDailyChallengeRewardBasedVideo();

    void ShowInterstitial();
    void ShowInterstitialDailyChallenge();
    void ShowInterstitialWheel();
    void ShowAdmobRewardedVideo();
    void ShowDailyChallengeRewardedVideo();
    // The main rewarded video for a reward of the caller's own: when the player earns it,
    // onEarned runs instead of videoDidFinish. False when no video had loaded (the slot is
    // re-requested all the same).
    bool ShowRewardedVideoFor(std::function<void()> onEarned);
    [[nodiscard]] bool IsAdmobRewardedVideoLoaded() const;

    // A spin has started: counts it and shows the main interstitial on every
    // SHOW_COUNTER_ON-th count, unless the player has no ads.
    void spinStarted(bool noAds);
    // Counts a spin the same way and says whether its interstitial is due, without showing it:
    // the game shows it in its turn, before the reels start.
    [[nodiscard]] bool countSpin(bool noAds);
    // An ad of any slot is on the screen.
    [[nodiscard]] bool adShowing() const;
    // When set, the timed interstitial asks it for its turn instead of showing at once; the
    // timer keeps its period either way.
    std::function<void()> timedInterstitialDue;
    // Spins started since launch, for the interstitial pacing. Starting at 8 puts the first
    // interstitial on the second spin of a run.
    std::int32_t counter = 8;
    // An interstitial every this many spins; 0 turns the pacing off.
    std::int32_t SHOW_COUNTER_ON = 10;

    // The play time, in seconds, of each ShowInterstitial call, oldest first.
    [[nodiscard]] const std::vector<double>& interstitialRequests() const { return interstitialRequests_; }
    [[nodiscard]] std::size_t interstitialRequestCount() const { return interstitialRequests_.size(); }

    struct SlotStatus {
        std::string_view slot;
        std::string_view unitId;
        // Empty before the first request.
        std::string_view state;
        std::int32_t shown = 0;
    };
    // The five slots in a fixed order, for the automation listing.
    [[nodiscard]] std::vector<SlotStatus> slots() const;

    std::shared_ptr<RewardedAd> rewardBasedVideo;
    std::shared_ptr<RewardedAd> dailyChallengeRewardBasedVideo;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<InterstitialAd> interstitialDailyChallenge;
    std::shared_ptr<InterstitialAd> interstitialWheel;

private:
    // Shows the ad when it has loaded; true when it did.
    bool showIfLoaded(const std::shared_ptr<Ad>& ad);
    // A listener that does nothing once this manager is gone: a shown ad outlives its slot.
    std::function<void()> guarded(void (AdsManager::*handler)());
    void interAdClosed();
    void HandleRewardedAdLoaded();
    void HandleUserEarnedReward();
    void HandleUserEarnedDailyChallengeReward();

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<double> interstitialRequests_;
    // The last ad shown, while the SDK may still be showing it.
    std::shared_ptr<Ad> lastShown_;
    struct Shows {
        std::int32_t interstitial = 0, interstitialDailyChallenge = 0, interstitialWheel = 0;
        std::int32_t rewardBasedVideo = 0, dailyChallengeRewardBasedVideo = 0;
    } shows_;
};

} // namespace glim
