#pragma once
// The game's number and time texts, written the way the .NET format strings the game's labels
// were designed with write them. Where a format rounds, it rounds half away from zero on the
// decimal digits of the value, as those formats do.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/TimeSpan.h"

namespace glim {

// "#,##0": digits grouped in threes by commas; "-1,234", "0".
[[nodiscard]] std::string formatGrouped(std::int64_t value);

// Room for any grouped 64-bit value.
using GroupedText = std::array<char, 32>;
// formatGrouped written into room the caller keeps, for the labels redrawn every frame: the
// text views the end of `room`.
[[nodiscard]] std::string_view writeGrouped(std::int64_t value, GroupedText& room);

// "#,#": as formatGrouped, except that 0 gives the empty text.
[[nodiscard]] std::string formatGroupedOrBlank(std::int64_t value);

// "07:05:09": the hours, minutes and seconds of the span, two digits each; from a whole day up
// the days lead, so a long wait reads as long: "41d 16:59:28". A negative span reads
// "00:00:00": a countdown that has run out shows as done rather than in the "0-1:0-5:0-9" the
// signed components would give.
[[nodiscard]] std::string formatCountdown(TimeSpan span);

// The general format of a single-precision value: seven significant digits, trailing zeros
// dropped, no grouping; scientific ("1E+07", "1.5E-05") when the exponent is 7 or more, or
// below -4. 12.5f -> "12.5", 33.333336f -> "33.33334".
[[nodiscard]] std::string formatGeneral(float value);

// The return line's percentage of won over gambled (gambled above 0): one decimal below 100 %,
// whole percents grouped up to 100,000 %, then whole K, M or B, so it stays short enough
// to read at the line's size. 1/8 -> "12.5%", 1/3 -> "33.3%", 65000/3000 -> "2,167%".
[[nodiscard]] std::string formatReturn(std::int64_t won, std::int64_t gambled);

// The challenge screens' short amounts: up to 999 as is (negatives too), then thousands,
// millions and billions with a "K", "M" or "B". Half a unit of the last shown digit is taken
// off first, so the shown value is truncated, never rounded up: 1999 -> "1.99K",
// 12345 -> "12.3K", 1500000000 -> "1.5B".
[[nodiscard]] std::string formatShortKMB(std::int64_t value);

// The pay table's short amounts: below 1,000 grouped as "#,0" (negatives too), then "k" with up
// to two decimals, "k" with one from 100,000, "M" with two from 1,000,000 and "M" with one from
// 100,000,000. These round: 99999 -> "100k", 123456 -> "123.5k", 1234567 -> "1.23M".
[[nodiscard]] std::string formatShortKM(std::int64_t value);

} // namespace glim
