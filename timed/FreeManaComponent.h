#pragma once
// The free mana gift's launcher: once an hour the player may watch a video for free mana. The
// button on its own object opens the offer (the controller binds it). For now it holds
// nothing else; the countdown and the ready dot come with the free mana gift.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class FreeManaComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;
};

} // namespace glim
