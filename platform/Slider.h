#pragma once
// A bar with a value in 0..1.
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace glim {

class Slider : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Slider"; }
    [[nodiscard]] float value() const { return value_; }
    void setValue(float value);

    // Drawn over the object's Image, cut from the left at the value; none draws no fill.
    Sprite fillSprite;

private:
    float value_ = 0.0f;
};

} // namespace glim
