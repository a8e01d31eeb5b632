/*
 * Passes readings through from the real clock and writes them down while the recorder is in a
 * step; the game gets the same value either way.
 */
#include "replay/RecordingDeviceClock.h"

#include "replay/ReplayFormat.h"

namespace glim::replay {

DateTime RecordingDeviceClock::nowUtc() const {
    const DateTime now = inner_->nowUtc();
    if (recorder_.inStep()) recorder_.answer(kClock, nlohmann::json::array({"u", now.ticks()}));
    return now;
}

double RecordingDeviceClock::monotonicSeconds() const {
    const double now = inner_->monotonicSeconds();
    if (recorder_.inStep()) recorder_.answer(kClock, nlohmann::json::array({"m", now}));
    return now;
}

TimeSpan RecordingDeviceClock::utcOffsetAtUtc(DateTime utc) const {
    const TimeSpan offset = inner_->utcOffsetAtUtc(utc);
    // The time asked about is not written, just the offset, so a replay depends on the questions
    // coming in the same order.
    if (recorder_.inStep()) recorder_.answer(kClock, nlohmann::json::array({"o", offset.ticks()}));
    return offset;
}

TimeSpan RecordingDeviceClock::utcOffsetAtLocal(DateTime local) const {
    const TimeSpan offset = inner_->utcOffsetAtLocal(local);
    if (recorder_.inStep()) recorder_.answer(kClock, nlohmann::json::array({"l", offset.ticks()}));
    return offset;
}

} // namespace glim::replay
