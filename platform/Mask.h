#pragma once
// Clips the drawing and the pointer input of this object's children to its rectangle.
#include "platform/Component.h"

namespace glim {

class Mask : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Mask"; }
    bool showMaskGraphic = false;
};

} // namespace glim
