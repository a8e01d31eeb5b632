#pragma once
// The device's own clock and time zone: the only place game code gets the wall-clock time and
// the UTC offset. The game clock proper is set from the time server; this one supplies local
// times (defaults for stored dates, notification fire times) and converts between zones.
#include "common/DateTime.h"
#include "common/TimeSpan.h"
#include "common/UtcOffsetSource.h"

namespace glim {

class DeviceClock : public UtcOffsetSource {
public:
    // The current instant, kind UTC.
    [[nodiscard]] virtual DateTime nowUtc() const = 0;

    // Seconds on a clock that never jumps and keeps counting while the device sleeps: what
    // measures time passed within a run, whatever the player does to the wall clock.
    [[nodiscard]] virtual double monotonicSeconds() const = 0;

    // The current wall-clock time of the device's zone, kind local.
    [[nodiscard]] DateTime nowLocal() const { return toLocal(nowUtc()); }

    // Kind local. A local value is returned as it is; an unspecified one is taken as UTC.
    [[nodiscard]] DateTime toLocal(DateTime utc) const {
        if (utc.kind() == DateTimeKind::Local) return utc;
        return (utc + utcOffsetAtUtc(utc.withKind(DateTimeKind::Utc))).withKind(DateTimeKind::Local);
    }

    // Kind UTC. A UTC value is returned as it is; an unspecified one is taken as local.
    [[nodiscard]] DateTime toUtc(DateTime local) const {
        if (local.kind() == DateTimeKind::Utc) return local;
        return (local - utcOffsetAtLocal(local.withKind(DateTimeKind::Local))).withKind(DateTimeKind::Utc);
    }
};

} // namespace glim
