#include "timed/DailyComponent.h"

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

std::string_view DailyComponent::typeName() const { return "DailyComponent"; }

void DailyComponent::start() {
    if (TimeService* clock = TimeService::Instance())
        clock->onTimeChanged.addListener([this](DateTime time) { updateTime(time); });
    if (Button* button = object().getComponent<Button>()) button->onClick.addListener([this] { buttonClicked(); });
}

bool DailyComponent::isAbleToCollect(DateTime /*time*/) const {
    const DateTime now = GameClock::now();
    const DateTime last = GameClock::storedOrNow(engine(), PrefKeys::lastTimeGotDaily);
    // A later calendar day. (Each date a day on, as the gift was first written, orders them the
    // same: the step stops only at the last day there is, where both dates are that day.)
    return now.date() > last.date();
}

void DailyComponent::updateTime(DateTime time) {
    const bool due = isAbleToCollect(time);
    if (timeLeftText) {
        if (due) timeLeftText->setText("Collect");
        else timeLeftText->setText(GameClock::countdown(time.date() + GameClock::kOneDay - time));
    }
    if (dot && dot->activeSelf() != due) dot->setActive(due);
}

void DailyComponent::buttonClicked() {
    const bool hasTooltip = tooltipText && !tooltipText->text().empty();
    if (hasTooltip && !isAbleToCollect(GameClock::now())) {
        if (tooltip) tooltip->setActive(!tooltip->activeInHierarchy());
        return;
    }
    if (userCollecting.listenerCount() > 0) userCollecting.invoke();
}

} // namespace glim
