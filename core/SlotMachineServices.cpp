// The controller's handlers of the store and outside services.
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/AdsManager.h"
#include "services/FreeCoinsModal.h"

namespace glim {

// The store screen comes later; the press is already reported.
void SlotMachine::showStore() { sendAnalytics("buyButton", {}); }

// The share sheet comes with the rating and sharing; until then the press is only logged.
void SlotMachine::Share() { Log::debug("share", "share requested"); }

void SlotMachine::toggleFreeCoins() {
    if (!freeCoinsModal) return;
    SceneObject& offer = freeCoinsModal->object();
    offer.setActive(!offer.activeSelf());
}

void SlotMachine::showFreeCoinsAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdmobRewardedVideo();
}

void SlotMachine::sendAnalytics(std::string_view name, const AnalyticsParameters& parameters) {
    engine().analytics().customEvent(name, parameters);
}

} // namespace glim
