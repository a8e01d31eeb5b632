#pragma once
// The mana refill timer: every full hour on the game clock it credits one refill of mana up to
// the cap and counts down to the next one. For now only its event is here, so the controller
// can listen to it; the refill itself comes with the timed rewards.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class ExtraManaComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    // Raised after a refill has been credited.
    Event<> OnExtraMoneyDeserved;
};

} // namespace glim
