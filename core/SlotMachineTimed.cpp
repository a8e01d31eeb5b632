// The controller's handlers of the game clock.
#include "core/SlotMachine.h"

namespace glim {

// The server time request comes with the game clock; until then the game runs on device time.
void SlotMachine::updateTimeFromServer() {}

} // namespace glim
