#include "services/FreeCoinsModal.h"

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "services/AdsManager.h"

namespace glim {

void FreeCoinsModal::start() {
    if (watchVideoButton) watchVideoButton->onClick.addListener([this] { playDailyVideo(); });
    if (skipButton) skipButton->onClick.addListener([this] { onSkip(); });
}

void FreeCoinsModal::update() {
    const AdsManager* ads = AdsManager::Instance();
    const bool ready = ads && ads->IsAdmobRewardedVideoLoaded();
    if (watchVideoButton) watchVideoButton->setInteractable(ready);
    if (videoStatusText) videoStatusText->setText(ready ? "" : "The video is still loading...");
}

void FreeCoinsModal::playDailyVideo() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdmobRewardedVideo();
}

void FreeCoinsModal::onSkip() { object().setActive(false); }

} // namespace glim
