/*
 * Turns the stored date of the last gift into a due time, then compares each clock tick with it to
 * set the label, button and dot. The stored date is not reread on a tick, so a new one counts only
 * once UpdateNextGiftTime runs again.
 */
#include "timed/FreeManaComponent.h"

#include <string>

#include "common/Format.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "timed/GameClock.h"
#include "timed/TimeService.h"

namespace glim {

std::string_view FreeManaComponent::typeName() const { return "FreeManaComponent"; }

void FreeManaComponent::start() {
    UpdateNextGiftTime();
    if (TimeService* clock = TimeService::Instance())
        clock->onTimeChanged.addListener([this](DateTime time) { updateTime(time); });
}

void FreeManaComponent::UpdateNextGiftTime() {
    nextGiftTime = GameClock::storedOrNow(engine(), PrefKeys::lastTimeGotGift).addHours(1);
}

void FreeManaComponent::updateTime(DateTime time) {
    const TimeSpan left = nextGiftTime - time;
    // Strictly negative: with a stored 08:00:00 the gift still waits at 09:00:00 and is due just
    // after.
    const bool due = left < TimeSpan();
    // A count from a clock the server has not set would be nonsense.
    const std::string waiting = GameClock::countdown(left);
    if (timeLeftText) timeLeftText->setText(due ? "Collect" : waiting);
    if (Button* button = button_.of(&object())) button->setInteractable(due);
    if (dot && dot->activeSelf() != due) dot->setActive(due);
}

} // namespace glim
