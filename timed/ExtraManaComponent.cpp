#include "timed/GameClock.h"
#include "timed/ExtraManaComponent.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/Format.h"
#include "common/PackedDate.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "timed/TimeService.h"

namespace glim {

namespace {

std::int32_t refillAmount() {
    const SpriteManager& rules = *SpriteManager::Instance();
    return rules.getCoinsForDaily(rules.calculateLevel());
}

} // namespace

std::string_view ExtraManaComponent::typeName() const { return "ExtraManaComponent"; }

void ExtraManaComponent::start() {
    nextGiftTime = lastRefill().addHours(1);
    if (TimeService* clock = TimeService::Instance())
        clock->onTimeChanged.addListener([this](DateTime time) { updateTime(time); });
}

DateTime ExtraManaComponent::lastRefill() const {
    // A save from before the first server answer has no refill time yet: count from now.
    return GameClock::storedOrNow(engine(), PrefKeys::lastTimeGotExtraMana);
}

void ExtraManaComponent::updateTime(DateTime time) {
    const Prefs& prefs = engine().prefs();
    const bool belowCap = prefs.getInt(PrefKeys::spins) < Constants::maxNumberOfSpins;
    if (belowCap && !object().activeInHierarchy()) {
        object().setActive(true);
        return;
    }
    if (!belowCap && object().activeSelf()) {
        object().setActive(false);
        return;
    }

    const DateTime last = lastRefill();
    const TimeSpan elapsed = time - last;
    const auto showCountdown = [&] {
        if (timeLeftText)
            timeLeftText->setText("+" + formatGrouped(refillAmount()) + " Mana in " +
                                  formatCountdown(last.addHours(1) - time));
    };
    if (elapsed < GameClock::kOneHour && elapsed > TimeSpan()) {
        showCountdown();
        return;
    }
    // Whatever follows stores a date: a clock from before the server answer, or reset by a bad
    // one, would give the player a full bar when the real time arrives.
    if (!GameClock::trusted()) return;
    if (elapsed < TimeSpan()) {
        // Behind the stored time (within the server's skew, or the developer moved the clock
        // back): the refill date never moves backwards; the hour waits.
        showCountdown();
        return;
    }
    refill(time, last);
}

void ExtraManaComponent::refill(DateTime time, DateTime last) {
    Prefs& prefs = engine().prefs();
    const TimeSpan elapsed = time - last;
    const std::int64_t hours = elapsed.ticks() / TimeSpan::kTicksPerHour;
    // Wide enough for years of hours at the highest refill amount; the cap keeps the result small.
    const std::int64_t wanted = static_cast<std::int64_t>(prefs.getInt(PrefKeys::spins)) +
                                static_cast<std::int64_t>(refillAmount()) * hours;
    prefs.setInt(PrefKeys::spins, static_cast<std::int32_t>(std::min<std::int64_t>(wanted, Constants::maxNumberOfSpins)));
    // Below the cap, the part of an hour already waited counts towards the next refill.
    const DateTime next = wanted > Constants::maxNumberOfSpins
                              ? time
                              : time.addMinutes(-elapsed.minutes()).addSeconds(-elapsed.seconds());
    prefs.setString(PrefKeys::lastTimeGotExtraMana, formatPackedDate(next, engine().deviceClock()));
    OnExtraMoneyDeserved.invoke();
}

} // namespace glim
