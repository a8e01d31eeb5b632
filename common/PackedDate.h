#pragma once
// The save's text form of a date: a signed 64-bit number, written in decimal, that packs the
// ticks (bits 0-61) with the kind (bit 62 UTC, bit 63 local), the layout of .NET's binary
// DateTime form that the stored dates use.
//
// A local time is stored as its UTC instant so that it survives a change of time zone: it is
// converted with the device's offset when written, and the offset of the device at reading time
// is applied when read, showing the same instant in the new zone. A UTC instant that falls before
// 0001-01-01 (a local time near year 1 in a zone ahead of UTC) is stored as 2^62 plus the
// negative count. UTC and unspecified values are the raw 64 bits.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/Result.h"
#include "common/TimeSpan.h"
#include "common/UtcOffsetSource.h"

namespace glim {

[[nodiscard]] std::int64_t toBinary(DateTime time, const UtcOffsetSource& zone);
// For values known to be valid, such as ones just written: ticks outside the years 1 to 9999
// clamp to the nearest end.
[[nodiscard]] DateTime fromBinary(std::int64_t value, const UtcOffsetSource& zone);
// For values from storage: ticks outside the years 1 to 9999 are an error.
[[nodiscard]] Result<DateTime> tryFromBinary(std::int64_t value, const UtcOffsetSource& zone);

// Decimal, "-" when negative, no grouping.
[[nodiscard]] std::string formatPackedDate(DateTime time, const UtcOffsetSource& zone);
// Strict: an optional "-" and decimal digits only, no blanks or "+", within the 64-bit range,
// and decoding to a date between the years 1 and 9999.
[[nodiscard]] Result<DateTime> parsePackedDate(std::string_view text, const UtcOffsetSource& zone);

} // namespace glim
