// The packed date decoder on any text: the save's dates can be edited or damaged on disk. A date
// that decodes must come back unchanged through the encoder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/PackedDate.h"

namespace {

// A fixed zone, from UTC-12:00 to UTC+14:00 in quarter hours, chosen by the first byte so local
// dates near the ends of the calendar are reached.
struct FixedZone final : glim::UtcOffsetSource {
    glim::TimeSpan offset;
    glim::TimeSpan utcOffsetAtUtc(glim::DateTime) const override { return offset; }
    glim::TimeSpan utcOffsetAtLocal(glim::DateTime) const override { return offset; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FixedZone zone;
    zone.offset = glim::TimeSpan::fromMinutes(-12 * 60 + 15 * (data[0] % 105));
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto parsed = glim::parsePackedDate(text, zone);
    if (!parsed) {
        if (parsed.error().empty()) __builtin_trap();
        return 0;
    }
    const glim::DateTime date = parsed.value();
    const auto again = glim::parsePackedDate(glim::formatPackedDate(date, zone), zone);
    if (!again || again.value().ticks() != date.ticks() || again.value().kind() != date.kind()) __builtin_trap();
    return 0;
}
