#pragma once
// Reading the gifts' stored reference dates: a date the save does not hold yet (before the
// first server answer) counts as the device's current local time, so nothing is due from it.
#include <string>
#include <string_view>

#include "common/DateTime.h"

namespace glim {

class Engine;

namespace GiftDates {

// What a launcher shows until the server has set the clock.
inline constexpr std::string_view kNoCountdown = "--:--:--";

[[nodiscard]] DateTime stored(const Engine& engine, std::string_view key);
// Whether the game clock holds a server time: only then may a date from it be stored.
[[nodiscard]] bool clockIsTrusted();
// The game clock, or the zero date without one.
[[nodiscard]] DateTime clockTime();
// The calendar day of a UTC time, "2026-12-25": days compare as text.
[[nodiscard]] std::string dayOf(DateTime utc);

} // namespace GiftDates
} // namespace glim
