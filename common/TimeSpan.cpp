#include "common/TimeSpan.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace glim {
namespace {

TimeSpan fromUnits(double value, double millisecondsPerUnit) {
    assert(!std::isnan(value) && "TimeSpan from NaN");
    if (std::isnan(value)) return TimeSpan::zero();
    // Adding a half and truncating is the rounding .NET uses here; it differs from std::round
    // only on the double just below 0.5.
    const double milliseconds = std::trunc(value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5));
    // Compared as doubles so an out-of-range value never reaches the undefined cast.
    constexpr double kMaxMilliseconds =
        static_cast<double>(std::numeric_limits<std::int64_t>::max() / TimeSpan::kTicksPerMillisecond);
    if (milliseconds >= kMaxMilliseconds) return TimeSpan::fromTicks(std::numeric_limits<std::int64_t>::max());
    if (milliseconds <= -kMaxMilliseconds) return TimeSpan::fromTicks(std::numeric_limits<std::int64_t>::min());
    return TimeSpan::fromTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond);
}

} // namespace

TimeSpan TimeSpan::fromDays(double days) { return fromUnits(days, 86'400'000.0); }
TimeSpan TimeSpan::fromHours(double hours) { return fromUnits(hours, 3'600'000.0); }
TimeSpan TimeSpan::fromMinutes(double minutes) { return fromUnits(minutes, 60'000.0); }
TimeSpan TimeSpan::fromSeconds(double seconds) { return fromUnits(seconds, 1000.0); }
TimeSpan TimeSpan::fromMilliseconds(double milliseconds) { return fromUnits(milliseconds, 1.0); }

} // namespace glim
