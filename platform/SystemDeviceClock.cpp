#include "platform/SystemDeviceClock.h"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace glim {
namespace {

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

DateTime SystemDeviceClock::nowUtc() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

double SystemDeviceClock::monotonicSeconds() const {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TimeSpan SystemDeviceClock::utcOffsetAtUtc(DateTime utc) const {
    const auto seconds = static_cast<std::time_t>(
        floorDiv(utc.ticks() - DateTime::kUnixEpochTicks, TimeSpan::kTicksPerSecond));
    // localtime_r need not look at TZ again; tzset makes it.
    tzset();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return TimeSpan::zero();
    return TimeSpan::fromParts(0, 0, 0, static_cast<int>(local.tm_gmtoff));
}

TimeSpan SystemDeviceClock::utcOffsetAtLocal(DateTime local) const {
    // The offset at the wall-clock time read as UTC is right except within an offset's width of
    // a change; a second look at the instant that guess gives settles those.
    const TimeSpan guess = utcOffsetAtUtc(local.withKind(DateTimeKind::Utc));
    return utcOffsetAtUtc((local - guess).withKind(DateTimeKind::Utc));
}

} // namespace glim
