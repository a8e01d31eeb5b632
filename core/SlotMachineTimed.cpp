// The controller's handlers of the game clock and the notifications it times.
#include "core/SlotMachine.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "common/PackedDate.h"
#include "common/SaturatingAdd.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "widgets/SpinCounter.h"

namespace glim {

// The server time request comes with the game clock; until then the game runs on device time.
void SlotMachine::updateTimeFromServer() {}

// Predicts when the refills will have filled the mana bar and schedules "Full Mana" for then.
void SlotMachine::sendSpinFullNotification() {
    Prefs& prefs = engine().prefs();
    Notifications& notifications = engine().notifications();
    const DeviceClock& device = engine().deviceClock();

    const SpriteManager& rules = *SpriteManager::Instance();
    const std::int32_t amount = rules.getCoinsForDaily(rules.calculateLevel());
    // The game clock starts on the device's local time until the server clock exists.
    const DateTime now = device.nowLocal();
    const auto stored = parsePackedDate(prefs.getString(PrefKeys::lastTimeGotExtraMana), device);
    const DateTime lastRefill = stored ? stored.value() : device.nowLocal();
    const TimeSpan left = (lastRefill.addHours(1)) - now;
    const std::int32_t missing = saturatingSub(Constants::maxNumberOfSpins, prefs.getInt(PrefKeys::spins));
    const std::int32_t steps = amount != 0 ? missing / amount : 0;
    const std::int32_t extraMinutes = missing > steps * amount ? left.minutes() : 0;

    Notification full;
    full.title = "Full Mana";
    full.text = "Your mana bar is full. Play and earn more coin!";
    full.smallIcon = "icon_0";
    full.largeIcon = "icon_1";
    full.fireTime = device.nowLocal().addHours(steps).addMinutes(extraMinutes).addSeconds(left.seconds());
    notifications.registerChannel({"channel_id", "Default Channel", "Generic notifications", NotificationImportance::High});
    prefs.setInt(PrefKeys::lastSpinFullNotificationSentId, notifications.sendNotification(full, "channel_id"));
}

// A refill was credited: the mana bar re-reads the save and plays its fill.
void SlotMachine::addExtraMana() {
    if (spinCounter) spinCounter->UpdateData(true);
    updateSpinButtonLook();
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
