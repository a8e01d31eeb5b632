#pragma once
// A scrolling panel; its content's vertical position is normalised: 1 at the top, 0 at the bottom.
#include "platform/Component.h"

namespace glim {

class ScrollView : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "ScrollView"; }
    [[nodiscard]] float verticalNormalizedPosition() const { return position_; }
    void setVerticalNormalizedPosition(float position);

private:
    float position_ = 1.0f;
};

} // namespace glim
