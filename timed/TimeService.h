#pragma once
// The game clock every timed reward measures against. One shared instance lives for the whole
// run: the first one created is kept and later duplicates remove themselves.
//
// For now it holds the time and the event its listeners subscribe to; the one-second tick and
// the server time come with the clock itself.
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
    void onDestroy() override;

    [[nodiscard]] DateTime GetTime() const { return time; }
    void UpdateTime(DateTime newTime) { time = newTime; }

    // Play time, in whole seconds, at which the next tick is due.
    std::int32_t nextUpdate = 1;
    // The game clock; the zero date until a time is set.
    DateTime time;
    // Raised with the new time after every tick.
    Event<DateTime> onTimeChanged;

private:
    inline static TimeService* _instance = nullptr;
};

} // namespace glim
