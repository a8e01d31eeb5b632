// The controller's handlers of the store and outside services.
#include "core/SlotMachine.h"
#include "platform/Engine.h"

namespace glim {

// The store screen comes later; the press is already reported.
void SlotMachine::showStore() { sendAnalytics("buyButton", {}); }

void SlotMachine::sendAnalytics(std::string_view name, const AnalyticsParameters& parameters) {
    engine().analytics().customEvent(name, parameters);
}

} // namespace glim
