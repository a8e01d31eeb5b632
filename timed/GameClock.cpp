#include "timed/GameClock.h"

#include "common/Format.h"
#include "common/PackedDate.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "timed/TimeService.h"

namespace glim::GameClock {

bool trusted() {
    const TimeService* clock = TimeService::Instance();
    return clock && clock->holdsServerTime();
}

DateTime now() {
    const TimeService* clock = TimeService::Instance();
    return clock ? clock->GetTime() : DateTime();
}

std::optional<DateTime> stored(const Engine& engine, const PrefKey& key) {
    // The per-second ticks read their dates every second: into one buffer, and an absent date
    // (the empty text) is no date without making the parse's message.
    thread_local std::string text;
    engine.prefs().readString(key, text);
    if (text.empty()) return std::nullopt;
    const auto date = parsePackedDate(text, engine.deviceClock());
    if (!date) return std::nullopt;
    return date.value();
}

DateTime storedOrNow(const Engine& engine, const PrefKey& key) {
    return stored(engine, key).value_or(engine.deviceClock().nowLocal());
}

void storeNow(Engine& engine, const PrefKey& key) {
    engine.prefs().setString(key, formatPackedDate(now(), engine.deviceClock()));
}

std::string countdown(TimeSpan left) { return trusted() ? formatCountdown(left) : std::string(kNoCountdown); }

std::string dayOf(DateTime utc) { return utc.withKind(DateTimeKind::Unspecified).toIso8601().substr(0, 10); }

} // namespace glim::GameClock
