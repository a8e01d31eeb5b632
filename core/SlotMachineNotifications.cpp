// The notifications that call the player back: the gifts when they are due again, the mana bar
// when the refills will have filled it, and the reminders after the first launch. Each one
// registers its channel first; registering the same values again changes nothing.
#include <array>
#include <string>

#include "core/SlotMachine.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Notifications.h"
#include "platform/PlayerSettings.h"
#include "platform/Prefs.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "timed/GameClock.h"

namespace glim {

namespace {

constexpr std::string_view kDefaultChannel = "Default Channel";
constexpr std::string_view kGeneric = "Generic notifications";

constexpr std::array<std::int32_t, 18> kReminderDays = {2,   4,   7,   14,  21,  28,  45,  60,  90,
                                                        120, 150, 180, 210, 240, 270, 300, 330, 365};

std::int32_t schedule(Engine& engine, std::string_view channelId, std::string_view channelName,
                      const Notification& notification) {
    // Turned off on the settings screen: nothing new is scheduled (-1, as for none sent).
    if (const PlayerSettings* settings = engine.settings(); settings && !settings->notificationsOn()) return -1;
    Notifications& service = engine.notifications();
    // The full-mana notice goes out after every spin on the default channel: that one is made once.
    static const NotificationChannel defaultChannel{"channel_id", std::string(kDefaultChannel),
                                                    std::string(kGeneric), NotificationImportance::High};
    if (channelId == defaultChannel.id && channelName == defaultChannel.name) {
        service.registerChannel(defaultChannel);
    } else {
        service.registerChannel({std::string(channelId), std::string(channelName), std::string(kGeneric),
                                 NotificationImportance::High});
    }
    return service.sendNotification(notification, channelId);
}

Notification plain(std::string_view title, std::string_view text, DateTime fireTime) {
    Notification notification;
    notification.title = title;
    notification.text = text;
    notification.fireTime = fireTime;
    return notification;
}

} // namespace

void SlotMachine::sendGiftNotification() {
    schedule(engine(), "channel_id", kDefaultChannel,
             plain("Free mana in Glimmerhold!", "You got a free mana on Glimmerhold! Click to get it",
                   engine().deviceClock().nowLocal().addHours(1)));
}

void SlotMachine::sendWheelNotification() {
    schedule(engine(), "channel_id_wheel", "Default Channel Wheel",
             plain("Free wheel spin in Glimmerhold!", "You can spin the wheel for free now and get coins!",
                   engine().deviceClock().nowLocal().addHours(1)));
}

// The one notification timed on the game clock, so its fire time is a UTC time.
void SlotMachine::sendDailyNotification(std::int32_t days) {
    schedule(engine(), "dailyNotification", kDefaultChannel,
             plain("Free daily gift in Glimmerhold!", "You got a free daily coins on Glimmerhold! Click to get it",
                   GameClock::now().addDays(static_cast<double>(days) + 1.0)));
}

void SlotMachine::sendReminder(std::int32_t days) {
    schedule(engine(), "reminder" + std::to_string(days), kDefaultChannel,
             plain("Free coins and offerings", "Available now in Glimmerhold! Click to play!",
                   engine().deviceClock().nowLocal().addDays(days)));
}

void SlotMachine::sendNotifications() {
    for (const std::int32_t days : kReminderDays) sendReminder(days);
}

// Predicts when the refills will have filled the mana bar and schedules "Full Mana" for then.
void SlotMachine::sendSpinFullNotification() {
    Prefs& prefs = engine().prefs();
    const DeviceClock& device = engine().deviceClock();

    const SpriteManager& rules = *SpriteManager::Instance();
    const std::int32_t amount = rules.getCoinsForDaily(rules.calculateLevel());
    const DateTime lastRefill = GameClock::storedOrNow(engine(), PrefKeys::lastTimeGotExtraMana);
    const TimeSpan left = lastRefill + GameClock::kOneHour - GameClock::now();
    // Compared in 64 bits: a stored balance far below zero must not overflow the difference.
    const std::int64_t missing =
        static_cast<std::int64_t>(Constants::maxNumberOfSpins) - prefs.getInt(PrefKeys::spins);
    const std::int64_t steps = amount != 0 ? missing / amount : 0;
    const std::int32_t extraMinutes = missing > steps * amount ? left.minutes() : 0;

    // Sent after every spin: the texts are written into the room of the last one.
    thread_local Notification full;
    full.title = "Full Mana";
    full.text = "Your mana bar is full. Play and earn more coin!";
    full.fireTime =
        device.nowLocal().addHours(static_cast<double>(steps)).addMinutes(extraMinutes).addSeconds(left.seconds());
    full.smallIcon = "icon_0";
    full.largeIcon = "icon_1";
    prefs.setInt(PrefKeys::lastSpinFullNotificationSentId, schedule(engine(), "channel_id", kDefaultChannel, full));
}

} // namespace glim
