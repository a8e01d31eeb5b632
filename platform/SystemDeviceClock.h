#pragma once
// The real clock: the system's wall clock and the C library's idea of the local zone, read
// afresh on every call so a change of TZ (or of the device's zone) takes effect at once.
#include "platform/DeviceClock.h"

namespace glim {

class SystemDeviceClock final : public DeviceClock {
public:
    [[nodiscard]] DateTime nowUtc() const override;
    // CLOCK_BOOTTIME: monotonic, and it counts a suspended laptop's sleep.
    [[nodiscard]] double monotonicSeconds() const override;
    [[nodiscard]] TimeSpan utcOffsetAtUtc(DateTime utc) const override;
    // A wall-clock time that a daylight-saving change repeats or skips gets one of the two
    // offsets on either side of the change; which one depends on the zone.
    [[nodiscard]] TimeSpan utcOffsetAtLocal(DateTime local) const override;
};

} // namespace glim
