#include "services/WelcomePackageModal.h"

#include "common/Format.h"
#include "common/PackedDate.h"
#include "platform/Button.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "services/NoticeModal.h"
#include "timed/TimeService.h"

namespace glim {

void WelcomePackageModal::start() {
    if (closeButton) closeButton->onClick.addListener([this] { close(); });
    if (buyButton) buyButton->onClick.addListener([this] {
        if (notice) notice->showNoPayment();
    });
    if (TimeService* clock = TimeService::Instance())
        clock->onTimeChanged.addListener([this](DateTime time) { updateTime(time); });
}

void WelcomePackageModal::close() { object().setActive(false); }

std::string WelcomePackageModal::countdownText(TimeSpan remaining) {
    if (remaining.totalMilliseconds() < 0.0) return "Offer Expired";
    // The days are said in words; the clock shows what is left of the last day.
    const TimeSpan lastDay = remaining - TimeSpan::fromParts(remaining.days(), 0, 0, 0);
    return "Offer will expire in " + std::to_string(remaining.days()) + " days and " + formatCountdown(lastDay);
}

void WelcomePackageModal::updateTime(DateTime time) {
    if (!timeLeftText) return;
    const auto started = parsePackedDate(engine().prefs().getString(PrefKeys::startingDate), engine().deviceClock());
    // The offer's window opens with the first server time; until then there is nothing to count.
    if (!started) {
        timeLeftText->setText("The offer starts once the game clock is set");
        return;
    }
    timeLeftText->setText(countdownText(started.value() + kOfferLength - time));
}

} // namespace glim
