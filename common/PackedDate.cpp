#include "common/PackedDate.h"

#include <charconv>
#include <system_error>

namespace glim {
namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
// 2^62: where a negative UTC tick count of a local time is folded to.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

struct Decoded {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

Decoded decode(std::int64_t value, const UtcOffsetSource& zone) {
    const auto bits = static_cast<std::uint64_t>(value);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // The local flag wins over the UTC flag when both are set, as the original reader does.
    if ((bits & kLocalFlag) == 0) {
        return {ticks, (bits & kUtcFlag) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified};
    }
    // Counts within a day of the ceiling are folded negatives; nothing valid is stored that high.
    if (ticks > kTicksCeiling - TimeSpan::kTicksPerDay) ticks -= kTicksCeiling;

    // A UTC instant off either end has no offset of its own; the offset at that end stands in.
    TimeSpan offset;
    if (ticks < DateTime::kMinTicks) {
        offset = zone.utcOffsetAtLocal(DateTime::minValue().withKind(DateTimeKind::Local));
    } else if (ticks > DateTime::kMaxTicks) {
        offset = zone.utcOffsetAtLocal(DateTime::maxValue().withKind(DateTimeKind::Local));
    } else {
        offset = zone.utcOffsetAtUtc(DateTime(ticks, DateTimeKind::Utc));
    }
    ticks += offset.ticks();
    // A time just before year 1 wraps to the same time of day on day one, as .NET does, so small
    // times of day still compare as times of day.
    if (ticks < 0) ticks += TimeSpan::kTicksPerDay;
    return {ticks, DateTimeKind::Local};
}

} // namespace

std::int64_t toBinary(DateTime time, const UtcOffsetSource& zone) {
    if (time.kind() != DateTimeKind::Local) {
        const std::uint64_t flag = time.kind() == DateTimeKind::Utc ? kUtcFlag : 0;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.ticks()) | flag);
    }
    std::int64_t utcTicks = time.ticks() - zone.utcOffsetAtLocal(time).ticks();
    if (utcTicks < 0) utcTicks += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | kLocalFlag);
}

DateTime fromBinary(std::int64_t value, const UtcOffsetSource& zone) {
    const Decoded decoded = decode(value, zone);
    return DateTime(decoded.ticks, decoded.kind);
}

Result<DateTime> tryFromBinary(std::int64_t value, const UtcOffsetSource& zone) {
    const Decoded decoded = decode(value, zone);
    if (!DateTime::isValidTicks(decoded.ticks)) {
        return fail("packed date " + std::to_string(value) + " decodes to ticks " + std::to_string(decoded.ticks) +
                    ", outside the years 1 to 9999");
    }
    return DateTime(decoded.ticks, decoded.kind);
}

std::string formatPackedDate(DateTime time, const UtcOffsetSource& zone) {
    return std::to_string(toBinary(time, zone));
}

Result<DateTime> parsePackedDate(std::string_view text, const UtcOffsetSource& zone) {
    if (text.empty()) return fail("packed date is empty");
    std::int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) {
        return fail("packed date \"" + std::string(text) + "\" is outside the 64-bit range");
    }
    if (error != std::errc{} || stop != end) {
        return fail("packed date \"" + std::string(text) + "\" is not a decimal integer");
    }
    return tryFromBinary(value, zone);
}

} // namespace glim
