#pragma once
// A device clock for tests and the simulator: it stands still until told to move, and has a
// single UTC offset that can be changed at any time, as a traveller's phone changes zone.
#include "platform/DeviceClock.h"

namespace glim {

class FakeDeviceClock final : public DeviceClock {
public:
    // 2026-01-01 00:00:00 UTC in a zone on UTC, so tests that do not care get a fixed, ordinary
    // date rather than year 1.
    FakeDeviceClock();
    explicit FakeDeviceClock(DateTime now, TimeSpan utcOffset = TimeSpan::zero());

    [[nodiscard]] DateTime nowUtc() const override { return now_; }
    [[nodiscard]] double monotonicSeconds() const override { return monotonic_; }
    [[nodiscard]] TimeSpan utcOffsetAtUtc(DateTime) const override { return utcOffset_; }
    [[nodiscard]] TimeSpan utcOffsetAtLocal(DateTime) const override { return utcOffset_; }

    // A local time is converted with the current offset; any other kind is taken as UTC. The
    // wall clock moves alone, as when the player sets it.
    void setNow(DateTime now);
    // Time passes: both clocks move.
    void advance(TimeSpan span) {
        now_ += span;
        monotonic_ += static_cast<double>(span.ticks()) / static_cast<double>(TimeSpan::kTicksPerSecond);
    }
    void setUtcOffset(TimeSpan offset) { utcOffset_ = offset; }
    [[nodiscard]] TimeSpan utcOffset() const { return utcOffset_; }

private:
    DateTime now_ = DateTime::fromDate(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    TimeSpan utcOffset_ = TimeSpan::zero();
    double monotonic_ = 0.0;
};

} // namespace glim
