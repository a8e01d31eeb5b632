#include "services/AdsManager.h"

#include <string>

#include "common/Format.h"
#include "common/SaturatingAdd.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace glim {

AdsManager::~AdsManager() {
    // An engine torn down without destroying its objects must not leave a dangling instance.
    if (_instance == this) _instance = nullptr;
}

void AdsManager::awake() {
    if (_instance && _instance != this) {
        object().destroy();
        return;
    }
    _instance = this;
}

void AdsManager::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void AdsManager::ShowInterstitial() {
    const double playTime = engine().time();
    interstitialRequests_.push_back(playTime);
    Log::debug("ads", "ShowInterstitial #" + std::to_string(interstitialRequests_.size()) + " at " +
                          formatGeneral(static_cast<float>(playTime)) + " s of play");
}

void AdsManager::spinStarted(bool noAds) {
    counter = saturatingAdd(counter, 1);
    if (SHOW_COUNTER_ON > 0 && counter % SHOW_COUNTER_ON == 0 && !noAds) ShowInterstitial();
}

} // namespace glim
