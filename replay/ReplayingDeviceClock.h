#pragma once
// The device clock of a replay: each reading is the recorded one, in order; after the replay's
// end it stands still at the last.
#include "platform/DeviceClock.h"
#include "replay/ReplayFeed.h"

namespace glim::replay {

class ReplayingDeviceClock final : public DeviceClock {
public:
    explicit ReplayingDeviceClock(ReplayFeed& feed) : feed_(feed) {}

    [[nodiscard]] DateTime nowUtc() const override;
    [[nodiscard]] double monotonicSeconds() const override;
    [[nodiscard]] TimeSpan utcOffsetAtUtc(DateTime utc) const override;
    [[nodiscard]] TimeSpan utcOffsetAtLocal(DateTime local) const override;

private:
    // The recorded reading of that kind ("u", "m", "o", "l").
    [[nodiscard]] nlohmann::json reading(const char* tag, const char* what) const;

    ReplayFeed& feed_;
    mutable DateTime utc_{0, DateTimeKind::Utc};
    mutable double monotonic_ = 0.0;
    mutable TimeSpan offset_;
};

} // namespace glim::replay
