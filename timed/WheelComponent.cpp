#include "timed/WheelComponent.h"

#include "common/Format.h"
#include "common/PackedDate.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "timed/TimeService.h"

namespace glim {

void WheelComponent::start() {
    if (TimeService* clock = TimeService::Instance())
        clock->onTimeChanged.addListener([this](DateTime time) { updateTime(time); });
    if (dot) dot->setActive(false);
}

void WheelComponent::updateTime(DateTime time) {
    const DeviceClock& device = engine().deviceClock();
    const auto stored = parsePackedDate(engine().prefs().getString(PrefKeys::lastTimeGotWheel), device);
    const DateTime last = stored ? stored.value() : device.nowLocal();
    const TimeSpan left = last.addHours(1) - time;
    // A clock the server has not set counts from year 1: no spin is due on it, and a countdown
    // from it would mean nothing.
    const TimeService* clock = TimeService::Instance();
    const bool serverTime = clock && clock->holdsServerTime();
    canCollect = left <= TimeSpan() && serverTime;
    // A launcher whose label stays in view says "Collect" when a spin is due, as the others do.
    const bool saysCollect = canCollect && !timeObject;
    if (timeLeftText)
        timeLeftText->setText(saysCollect ? "Collect" : (serverTime ? formatCountdown(left) : "--:--:--"));
    if (timeObject) timeObject->setActive(!canCollect);
    if (dot) dot->setActive(canCollect);
}

} // namespace glim
