#pragma once
// The mana refill timer: for every full hour on the game clock since "lastTimeGotExtraMana" it
// credits one refill of mana, never above the cap, and counts down to the next one on its label
// while the bar is not full. It works from the clock's tick, so time spent with the game closed
// counts at the first tick after the clock is set.
#include <string_view>

#include "common/DateTime.h"
#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class Text;

class ExtraManaComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    void start() override;
    // The clock's tick: visibility, then the countdown, or the refill when an hour is up.
    void updateTime(DateTime time);

    // The countdown label, set with the scene.
    Text* timeLeftText = nullptr;
    // The stored refill time plus an hour, as it was at start.
    DateTime nextGiftTime;
    // Raised after a refill has been credited.
    Event<> OnExtraMoneyDeserved;

private:
    [[nodiscard]] DateTime lastRefill() const;
    void refill(DateTime time, DateTime last);
};

} // namespace glim
