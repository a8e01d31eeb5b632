#pragma once
// The developer panel, shown only in cheat mode: moves the game clock, grants coins and mana,
// resets timed rewards and data, and scripts the next spin. For now only its three requests
// to the controller are here; its buttons and inputs come with the panel itself.
#include <cstdint>
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class CheatL : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    // Asks for a full data reset.
    Event<> OnResetData;
    // Asks for a spin whose pay line shows num of one symbol (num, the symbol index).
    Event<std::int32_t, std::int32_t> onRigWin;
    // Asks the controller to refresh every display.
    Event<> onUpdateData;
};

} // namespace glim
