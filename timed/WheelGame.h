#pragma once
// The fortune wheel screen: the player swipes the wheel and wins the prize it stops on. For
// now only its event is here, so the controller can listen to it; the wheel itself comes with
// the fortune wheel.
#include <cstdint>
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "rules/eRewardType.h"

namespace glim {

class WheelGame : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    // Raised with the coins won and the prize kind when a spin of the wheel has finished.
    Event<std::int32_t, eRewardType> OnWheelGameFinished;
};

} // namespace glim
