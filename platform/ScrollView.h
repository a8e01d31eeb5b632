#pragma once
// A scrolling panel; its content's vertical position is normalised: 1 at the top, 0 at the
// bottom. The view's object is the viewport; content, when set, is moved inside it so that
// position 0 shows the content's bottom and 1 its top. A drag that starts anywhere inside the
// view moves the content with the finger, and the mouse wheel scrolls it.
#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace glim {

class SceneObject;

class ScrollView : public Component, public PointerHandler {
public:
    [[nodiscard]] std::string_view typeName() const override { return "ScrollView"; }
    [[nodiscard]] float verticalNormalizedPosition() const { return position_; }
    void setVerticalNormalizedPosition(float position);

    // How far the content can move: its height less the viewport's, never negative.
    [[nodiscard]] float scrollableHeight() const;
    // Moves the content up by dy canvas units (a finger moving up), as far as it goes.
    void dragBy(float dy);
    // Wheel notches: positive scrolls towards the top.
    void wheel(float notches);

    SceneObject* content = nullptr;
    // Canvas units one wheel notch moves.
    float wheelStep = 120.0f;

private:
    void apply();
    float position_ = 1.0f;
};

} // namespace glim
