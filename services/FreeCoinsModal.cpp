/*
 * Offers the main rewarded video and reports each frame whether it is ready. The modal only
 * triggers the show through the shared AdsManager; the reward itself is announced by that
 * manager's events, not here.
 */
#include "services/FreeCoinsModal.h"

#include "platform/AdsSdk.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "services/AdsManager.h"

namespace glim {

namespace {

// A missing manager, an empty slot and any state other than loaded or loading all end in the last
// message.
std::string_view statusOf(const AdsManager* ads) {
    const Ad* video = ads ? ads->rewardBasedVideo.get() : nullptr;
    if (video && video->isLoaded()) return "";
    if (video && video->state() == AdState::Loading) return "The video is still loading...";
    return "No video is ready yet. Try again in a moment.";
}

} // namespace

void FreeCoinsModal::start() {
    if (watchVideoButton) watchVideoButton->onClick.addListener([this] { playDailyVideo(); });
    if (skipButton) skipButton->onClick.addListener([this] { onSkip(); });
}

// The button stays pressable while no video is ready: only a show attempt asks for a new one.
void FreeCoinsModal::update() {
    // Read afresh on each update, because every show attempt puts a different ad in the slot.
    if (videoStatusText) videoStatusText->setText(std::string(statusOf(AdsManager::Instance())));
}

void FreeCoinsModal::playDailyVideo() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdmobRewardedVideo();
}

void FreeCoinsModal::onSkip() { object().setActive(false); }

} // namespace glim
