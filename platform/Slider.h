#pragma once
// A bar with a value in 0..1.
#include "platform/Component.h"

namespace glim {

class Slider : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Slider"; }
    [[nodiscard]] float value() const { return value_; }
    void setValue(float value);

private:
    float value_ = 0.0f;
};

} // namespace glim
