#pragma once
// The daily coin gift's launcher: counts down to the clock's next midnight and asks for the
// gift when tapped. For now only its event is here, so the controller can listen to it; the
// countdown and the tap come with the daily coins.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class DailyComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    // Raised when the player asks for the gift.
    Event<> userCollecting;
};

} // namespace glim
