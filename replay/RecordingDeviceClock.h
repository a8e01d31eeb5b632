#pragma once
// The device clock, each reading the game takes written down: "u" the UTC time (ticks), "m"
// the monotonic seconds, "o" / "l" the UTC offset (ticks) at a UTC / local time.
#include <memory>

#include "platform/DeviceClock.h"
#include "replay/SessionRecorder.h"

namespace glim::replay {

class RecordingDeviceClock final : public DeviceClock {
public:
    RecordingDeviceClock(std::unique_ptr<DeviceClock> inner, SessionRecorder& recorder)
        : inner_(std::move(inner)), recorder_(recorder) {}

    [[nodiscard]] DateTime nowUtc() const override;
    [[nodiscard]] double monotonicSeconds() const override;
    [[nodiscard]] TimeSpan utcOffsetAtUtc(DateTime utc) const override;
    [[nodiscard]] TimeSpan utcOffsetAtLocal(DateTime local) const override;

private:
    std::unique_ptr<DeviceClock> inner_;
    SessionRecorder& recorder_;
};

} // namespace glim::replay
