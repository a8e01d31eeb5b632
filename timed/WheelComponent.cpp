#include "timed/GameClock.h"
#include "timed/WheelComponent.h"

#include "common/Format.h"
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
    const TimeSpan left = GameClock::storedOrNow(engine(), PrefKeys::lastTimeGotWheel) + GameClock::kOneHour - time;
    // A clock that is not trusted counts from year 1: no spin is due on it, and a countdown
    // from it would mean nothing.
    canCollect = left <= TimeSpan() && GameClock::trusted();
    // A launcher whose label stays in view says "Collect" when a spin is due, as the others do.
    const bool saysCollect = canCollect && !timeObject;
    if (timeLeftText)
        timeLeftText->setText(saysCollect ? "Collect" : GameClock::countdown(left));
    if (timeObject) timeObject->setActive(!canCollect);
    if (dot) dot->setActive(canCollect);
}

} // namespace glim
