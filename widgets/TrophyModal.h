#pragma once
// The trophy screen: the three best earnings with the symbol that produced each. For now it is
// the screen and its close button; the rows come with the trophies and statistics.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;

class TrophyModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    Button* closeButton = nullptr;
};

} // namespace glim
