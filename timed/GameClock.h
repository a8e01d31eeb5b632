#pragma once
// The game clock as everything timed reads it: whether it is trusted (the one guard of every
// path that pays or stores a date), its time, the stored reference dates, and the countdown text.
// A date the save does not hold yet (before the first trusted answer) counts as the device's
// current local time, so nothing is due from it.
#include <optional>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/TimeSpan.h"
#include "platform/Prefs.h"

namespace glim {

class Engine;

namespace GameClock {

// What a countdown shows while the clock is not trusted.
inline constexpr std::string_view kNoCountdown = "--:--:--";
// The spans the timed rewards wait, made once: the ticks measure against them every second.
inline constexpr TimeSpan kOneHour = TimeSpan::fromParts(0, 1, 0, 0);
inline constexpr TimeSpan kOneDay = TimeSpan::fromParts(1, 0, 0, 0);

// The game clock holds a trusted server time: only then may anything pay from it or store a
// date from it.
[[nodiscard]] bool trusted();
// The game clock, or the zero date without one.
[[nodiscard]] DateTime now();

// A stored reference date, when the save holds a readable one.
[[nodiscard]] std::optional<DateTime> stored(const Engine& engine, const PrefKey& key);
// A stored reference date, else the device's local time now.
[[nodiscard]] DateTime storedOrNow(const Engine& engine, const PrefKey& key);
// Stores the clock's time under key.
void storeNow(Engine& engine, const PrefKey& key);

// The time left, or kNoCountdown while the clock is not trusted.
[[nodiscard]] std::string countdown(TimeSpan left);
// The calendar day of a UTC time, "2026-12-25": days compare as text.
[[nodiscard]] std::string dayOf(DateTime utc);

} // namespace GameClock
} // namespace glim
