#pragma once
// The fortune wheel's launcher on the main screen. The button on its own object opens the
// wheel (the controller binds it). For now it holds nothing else; the hourly countdown and
// the ready flag come with the fortune wheel.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class WheelComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;
};

} // namespace glim
