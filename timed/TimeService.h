#pragma once
// The game clock every timed reward measures against. One shared instance lives for the whole
// run: the first one created is kept and later duplicates remove themselves.
//
// The clock moves one second for each whole second of play time, at most once a frame, and
// raises onTimeChanged after each move. The controller sets it from the time server.
//
// Until a server answer has been applied, and again after a bad answer has reset the clock to the
// zero date, the clock counts from year 1. holdsServerTime() tells listeners that store state
// derived from the clock (the mana refill, the day change) whether they may trust it.
#include <cstdint>
#include <string_view>

#include "common/DateTime.h"
#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class TimeService : public Behaviour {
public:
    TimeService() = default;
    ~TimeService() override;

    [[nodiscard]] std::string_view typeName() const override { return "TimeService"; }

    // The shared instance; nullptr before the first one wakes and after it is destroyed.
    [[nodiscard]] static TimeService* Instance() { return _instance; }

    void awake() override;
    void update() override;
    void onDestroy() override;

    [[nodiscard]] DateTime GetTime() const { return time; }
    // Moves the clock without changing whether it holds a server time (the developer panel).
    void UpdateTime(DateTime newTime) { time = newTime; }

    // A server answer: the clock holds real UTC time from now on.
    void applyServerTime(DateTime serverTime);
    // An unusable answer: back to the zero date, which nothing may store state from.
    void resetToZeroTime();
    [[nodiscard]] bool holdsServerTime() const { return holdsServerTime_; }

    // Play time, in whole seconds, at which the next tick is due.
    std::int32_t nextUpdate = 1;
    // The game clock; the zero date until a time is set.
    DateTime time;
    // Raised with the new time after every tick.
    Event<DateTime> onTimeChanged;

private:
    inline static TimeService* _instance = nullptr;
    bool holdsServerTime_ = false;
};

} // namespace glim
