#pragma once
// The device's time zone as date code needs it. Kept in common, not with the device clock, so
// common code can read and write local dates without knowing the platform.
#include "common/DateTime.h"
#include "common/TimeSpan.h"

namespace glim {

struct UtcOffsetSource {
    virtual ~UtcOffsetSource() = default;
    // Local minus UTC at a UTC instant.
    virtual TimeSpan utcOffsetAtUtc(DateTime utc) const = 0;
    // Local minus UTC at a local wall-clock time.
    virtual TimeSpan utcOffsetAtLocal(DateTime local) const = 0;
};

} // namespace glim
