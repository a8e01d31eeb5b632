/*
 * Counts down on the launcher's label to four hours after the stored gift date, refreshed by the
 * clock's tick. A tap is judged against the game clock at that moment, not against what the label
 * last showed.
 */
#include "timed/GiftComponent.h"

#include "common/Format.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "timed/GameClock.h"
#include "timed/TimeService.h"

namespace glim {

void GiftComponent::start() {
    UpdateNextGiftTime();
    if (TimeService* clock = TimeService::Instance())
        clock->onTimeChanged.addListener([this](DateTime time) { updateTime(time); });
    if (button) button->onClick.addListener([this] { buttonClicked(); });
}

void GiftComponent::UpdateNextGiftTime() {
    nextGiftTime = GameClock::storedOrNow(engine(), PrefKeys::lastTimeGotGift).addHours(4);
}

// Strictly less: at exactly four hours the difference is zero and the gift still waits.
bool GiftComponent::isAbleToCollect(DateTime time) const { return (nextGiftTime - time) < TimeSpan(); }

void GiftComponent::updateTime(DateTime time) {
    if (timeLeftText) timeLeftText->setText(isAbleToCollect(time) ? "Collect" : formatCountdown(nextGiftTime - time));
}

void GiftComponent::buttonClicked() {
    const bool hasTooltip = tooltipText && !tooltipText->text().empty();
    // An empty text counts as having no tooltip; once the gift is due, a tap leaves the tooltip as
    // it stands.
    if (!hasTooltip || isAbleToCollect(GameClock::now())) return;
    if (tooltip) tooltip->setActive(!tooltip->activeInHierarchy());
}

} // namespace glim
