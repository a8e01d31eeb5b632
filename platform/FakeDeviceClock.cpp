/*
 * Keeps whatever time it is given as UTC.
 */
#include "platform/FakeDeviceClock.h"

namespace glim {

FakeDeviceClock::FakeDeviceClock() = default;

// The offset is set first, since setNow converts a local time with it.
FakeDeviceClock::FakeDeviceClock(DateTime now, TimeSpan utcOffset) : utcOffset_(utcOffset) { setNow(now); }

void FakeDeviceClock::setNow(DateTime now) {
    now_ = now.kind() == DateTimeKind::Local ? toUtc(now) : now.withKind(DateTimeKind::Utc);
}

} // namespace glim
