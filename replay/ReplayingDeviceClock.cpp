/*
 * Answers clock queries from one recorded stream of [tag, value] pairs, keeping each value in a
 * mutable field to return once the feed has ended.
 */
#include "replay/ReplayingDeviceClock.h"

#include "replay/ReplayFormat.h"

namespace glim::replay {

// The tag catches queries made in another order: a UTC query that meets ["m",12.5] is a mismatch.
nlohmann::json ReplayingDeviceClock::reading(const char* tag, const char* what) const {
    nlohmann::json r = feed_.take(kClock, what);
    if (!r.is_array() || r.size() != 2 || !r[0].is_string() || r[0].get_ref<const std::string&>() != tag)
        feed_.mismatch(kClock, std::string("was asked for ") + what + " where the recording holds " + r.dump());
    return r[1];
}

DateTime ReplayingDeviceClock::nowUtc() const {
    if (!feed_.ended()) utc_ = DateTime(reading("u", "the UTC time").get<std::int64_t>(), DateTimeKind::Utc);
    return utc_;
}

double ReplayingDeviceClock::monotonicSeconds() const {
    if (!feed_.ended()) monotonic_ = reading("m", "the monotonic time").get<double>();
    return monotonic_;
}

// The argument is not compared. Both offset queries share offset_, so after the end each returns
// the last offset read by either.
TimeSpan ReplayingDeviceClock::utcOffsetAtUtc(DateTime) const {
    if (!feed_.ended()) offset_ = TimeSpan::fromTicks(reading("o", "the UTC offset at a UTC time").get<std::int64_t>());
    return offset_;
}

TimeSpan ReplayingDeviceClock::utcOffsetAtLocal(DateTime) const {
    if (!feed_.ended()) offset_ = TimeSpan::fromTicks(reading("l", "the UTC offset at a local time").get<std::int64_t>());
    return offset_;
}

} // namespace glim::replay
