/*
 * Runs five independent ad slots, each holding one ad that is replaced after every show attempt.
 * The Request methods load an ad and attach its listeners; the Show methods display it if it is
 * ready, count it in shows_ and request the next one. SDK callbacks come back through guarded
 * listeners and leave as this class's events. Two things trigger interstitials from inside: the
 * play-time timer in update and the spin counter. The shared alive_ flag ties every listener to
 * the manager's lifetime, because an ad may still call back after the manager has gone.
 */
#include "services/AdsManager.h"

#include <cmath>
#include <string>

#include "common/Format.h"
#include "common/SaturatingAdd.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace glim {

namespace {

constexpr std::string_view kTag = "ads";
// The first timed interstitial comes this long after the manager is created.
constexpr std::int32_t kFirstTimedAfterSec = 60;

// Rounds the play time down before adding, so a deadline can fall up to a second early: 12.7 s
// plus 60 gives 72, not 72.7.
std::int32_t wholeSecondsPlus(double playTime, std::int32_t seconds) {
    return saturatingAdd(static_cast<std::int32_t>(std::floor(playTime)), seconds);
}

std::string_view stateOf(const Ad* ad) { return ad ? adStateName(ad->state()) : std::string_view{}; }

} // namespace

// Repeats what onDestroy does, which covers a manager that is deleted without it.
AdsManager::~AdsManager() { *alive_ = false; }

void AdsManager::awake() {
    if (!claimInstance()) return;
    nextUpdate = wholeSecondsPlus(engine().time(), kFirstTimedAfterSec);
}

void AdsManager::start() {
    // A duplicate that failed to claim the instance in awake must not initialise the SDK or load a
    // second set of ads.
    if (!isSharedInstance()) return;
    engine().ads().initialize(appId);
    RequestInterstitial();
    RequestInterstitialDailyChallenge();
    RequestRewardBasedVideo();
    RequestDailyChallengeRewardBasedVideo();
    RequestWheelInter();
}

void AdsManager::update() {
    Engine& game = engine();
    // Created at 0.4 s, the manager is first due at 60; a frame at 60.02 s moves that to 240. The
    // new deadline counts from now, not from the old one, so a long stall yields one interstitial
    // and not a burst of overdue ones.
    if (game.time() >= static_cast<double>(nextUpdate)) {
        // Re-armed before the show, so a slot that had nothing loaded waits a whole period.
        nextUpdate = wholeSecondsPlus(game.time(), interstellarEverySec);
        if (timedInterstitialDue) timedInterstitialDue();
        else ShowInterstitial();
    }
    // A window that sleeps while nothing moves must still wake for it.
    game.requestWakeAt(static_cast<double>(nextUpdate));
}

void AdsManager::onDestroy() {
    releaseInstance();
    *alive_ = false;
}

// Wraps a member function for use as an SDK listener. The weak pointer fails to lock once the
// manager's memory is gone, and the flag reads false when onDestroy has run but the object still
// exists; both checks are needed before touching this.
std::function<void()> AdsManager::guarded(void (AdsManager::*handler)()) {
    return [this, alive = std::weak_ptr<bool>(alive_), handler] {
        const auto token = alive.lock();
        if (token && *token) (this->*handler)();
    };
}

void AdsManager::RequestInterstitial() {
    interstitial = engine().ads().loadInterstitial(interstitialUnitId);
    // Only the main interstitial gets this listener, so admobInterAdClosed stays silent when a
    // daily-challenge or wheel ad closes.
    interstitial->onAdClosed.addListener(guarded(&AdsManager::interAdClosed));
}

void AdsManager::RequestInterstitialDailyChallenge() {
    interstitialDailyChallenge = engine().ads().loadInterstitial(interstitialUnitId);
}

void AdsManager::RequestWheelInter() { interstitialWheel = engine().ads().loadInterstitial(wheelInterstitialUnitId); }

void AdsManager::RequestRewardBasedVideo() {
    rewardBasedVideo = engine().ads().loadRewarded(rewardedVideoUnitId);
    rewardBasedVideo->onAdLoaded.addListener(guarded(&AdsManager::HandleRewardedAdLoaded));
    rewardBasedVideo->onUserEarnedReward.addListener(guarded(&AdsManager::HandleUserEarnedReward));
}

void AdsManager::RequestDailyChallengeRewardBasedVideo() {
    dailyChallengeRewardBasedVideo = engine().ads().loadRewarded(rewardedVideoUnitId);
    dailyChallengeRewardBasedVideo->onUserEarnedReward.addListener(
        guarded(&AdsManager::HandleUserEarnedDailyChallengeReward));
}

// Null and still-loading ads both return false and leave lastShown_ as it was. Callers count a
// show only on true, then request a replacement either way.
bool AdsManager::showIfLoaded(const std::shared_ptr<Ad>& ad) {
    if (!ad || !ad->isLoaded()) return false;
    ad->show();
    // The caller's next request overwrites the slot, so this reference is what lets adShowing
    // still ask the displayed ad for its state.
    lastShown_ = ad;
    return true;
}

bool AdsManager::adShowing() const { return lastShown_ && lastShown_->state() == AdState::Showing; }

void AdsManager::ShowInterstitial() {
    const double playTime = engine().time();
    // Recorded before the ad is checked, so this list counts attempts while shows_.interstitial
    // counts ads really displayed.
    interstitialRequests_.push_back(playTime);
    Log::debug(kTag, "ShowInterstitial #" + std::to_string(interstitialRequests_.size()) + " at " +
                         formatGeneral(static_cast<float>(playTime)) + " s of play");
    if (showIfLoaded(interstitial)) ++shows_.interstitial;
    // Must follow the show: requesting replaces the slot's ad, and a loaded one would be dropped
    // unseen.
    RequestInterstitial();
}

void AdsManager::ShowInterstitialDailyChallenge() {
    if (showIfLoaded(interstitialDailyChallenge)) ++shows_.interstitialDailyChallenge;
    RequestInterstitialDailyChallenge();
}

void AdsManager::ShowInterstitialWheel() {
    Log::debug(kTag, "ShowInterstitialWheel");
    if (interstitialWheel && interstitialWheel->isLoaded()) Log::debug(kTag, "loaded");
    if (showIfLoaded(interstitialWheel)) ++shows_.interstitialWheel;
    RequestWheelInter();
}

void AdsManager::ShowAdmobRewardedVideo() {
    if (showIfLoaded(rewardBasedVideo)) ++shows_.rewardBasedVideo;
    RequestRewardBasedVideo();
}

void AdsManager::ShowDailyChallengeRewardedVideo() {
    if (showIfLoaded(dailyChallengeRewardBasedVideo)) ++shows_.dailyChallengeRewardBasedVideo;
    RequestDailyChallengeRewardBasedVideo();
}

// Lends the main rewarded slot to a caller. If no video has loaded, onEarned is discarded and
// never runs, so the caller has to act on the false result.
bool AdsManager::ShowRewardedVideoFor(std::function<void()> onEarned) {
    const std::shared_ptr<RewardedAd> ad = rewardBasedVideo;
    const bool loaded = ad && ad->isLoaded();
    if (loaded) {
        // This video pays the caller's reward, not the free mana.
        ad->onUserEarnedReward.removeAllListeners();
        ad->onUserEarnedReward.addListener(
            [alive = std::weak_ptr<bool>(alive_), onEarned = std::move(onEarned)] {
                const auto token = alive.lock();
                if (token && *token && onEarned) onEarned();
            });
        ad->show();
        lastShown_ = ad;
        ++shows_.rewardBasedVideo;
    }
    RequestRewardBasedVideo();
    return loaded;
}

bool AdsManager::IsAdmobRewardedVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

void AdsManager::spinStarted(bool noAds) {
    if (countSpin(noAds)) ShowInterstitial();
}

// With the defaults, counter goes from 8 to 9 on the first spin and to 10 on the second, which is
// due; the next is at 20, on the twelfth spin. Spins of a player without ads still advance the
// count. The test for a positive interval comes first because it also prevents a modulo by zero.
bool AdsManager::countSpin(bool noAds) {
    counter = saturatingAdd(counter, 1);
    return SHOW_COUNTER_ON > 0 && counter % SHOW_COUNTER_ON == 0 && !noAds;
}

void AdsManager::interAdClosed() {
    if (admobInterAdClosed.listenerCount() > 0) admobInterAdClosed.invoke();
}

void AdsManager::HandleRewardedAdLoaded() {
    if (admobVideoFinishedLoading.listenerCount() > 0) admobVideoFinishedLoading.invoke();
}

void AdsManager::HandleUserEarnedReward() {
    if (videoDidFinish.listenerCount() > 0) videoDidFinish.invoke();
}

void AdsManager::HandleUserEarnedDailyChallengeReward() {
    if (dailyChallengeVideoDidFinish.listenerCount() > 0) dailyChallengeVideoDidFinish.invoke();
}

// The unit ids are views into this manager's own strings, so a result must not outlive the manager
// or a change to those settings.
std::vector<AdsManager::SlotStatus> AdsManager::slots() const {
    return {
        {"interstitial", interstitialUnitId, stateOf(interstitial.get()), shows_.interstitial},
        {"interstitialDailyChallenge", interstitialUnitId, stateOf(interstitialDailyChallenge.get()),
         shows_.interstitialDailyChallenge},
        {"interstitialWheel", wheelInterstitialUnitId, stateOf(interstitialWheel.get()), shows_.interstitialWheel},
        {"rewardBasedVideo", rewardedVideoUnitId, stateOf(rewardBasedVideo.get()), shows_.rewardBasedVideo},
        {"dailyChallengeRewardBasedVideo", rewardedVideoUnitId, stateOf(dailyChallengeRewardBasedVideo.get()),
         shows_.dailyChallengeRewardBasedVideo},
    };
}

} // namespace glim
