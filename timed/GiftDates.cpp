/*
 * Reads stored gift dates and the game clock, with a fallback value where the date or the clock is
 * absent.
 */
#include "timed/GiftDates.h"

#include "common/PackedDate.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "timed/TimeService.h"

namespace glim::GiftDates {

DateTime stored(const Engine& engine, std::string_view key) {
    const DeviceClock& device = engine.deviceClock();
    const auto date = parsePackedDate(engine.prefs().getString(key), device);
    // A date that fails to parse takes the same fallback as an absent one.
    return date ? date.value() : device.nowLocal();
}

bool clockIsTrusted() {
    const TimeService* clock = TimeService::Instance();
    return clock && clock->holdsServerTime();
}

DateTime clockTime() {
    const TimeService* clock = TimeService::Instance();
    return clock ? clock->GetTime() : DateTime();
}

// Zero-padded year, month and day fill the first ten characters, so text order is date order.
std::string dayOf(DateTime utc) { return utc.withKind(DateTimeKind::Unspecified).toIso8601().substr(0, 10); }

} // namespace glim::GiftDates
