// The controller's handlers of the game clock and the timed rewards.
#include "core/SlotMachine.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "common/PackedDate.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "widgets/SpinCounter.h"

namespace glim {

// The server time request comes with the game clock; until then the game runs on device time.
void SlotMachine::updateTimeFromServer() {}

// A refill was credited: the mana bar re-reads the save and plays its fill.
void SlotMachine::addExtraMana() {
    if (spinCounter) spinCounter->UpdateData(true);
}

// Offering the daily coins comes with the daily coins.
void SlotMachine::givePlayerDaily() {}

// Opening the wheel when a spin is due comes with the fortune wheel.
void SlotMachine::showWheelGame() {}

// The prize popup comes with the fortune wheel.
void SlotMachine::wheelGameFinished(std::int32_t /*coinsWon*/, eRewardType /*typeOfReward*/) {}

// Paying the free mana after the video comes with the free mana gift.
void SlotMachine::playerCollectedFreeCoins() {}

} // namespace glim
