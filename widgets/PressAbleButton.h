#pragma once
// The spin button. It only measures how long the pointer stays down and turns that into a
// short press (one spin), a long press (autoplay on) and a release press (autoplay off); it
// knows nothing about spinning.
#include <string>
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "platform/CachedComponent.h"
#include "platform/PointerHandler.h"

namespace glim {

class Animator;

class PressAbleButton : public Behaviour, public PointerHandler {
public:
    [[nodiscard]] std::string_view typeName() const override { return "PressAbleButton"; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    // Cancels a pending long press. The event system sends it to this object when a press
    // slides off the button; the scene may also call it directly.
    void onPointerExit(const PointerEvent& event) override;
    // As a pointer-down without a pointer: the controller fakes a press with it.
    void ForcePressDown();

    [[nodiscard]] bool isHeld() const { return held; }

    bool isPressable = true;
    bool isReleasing = false;
    float holdTime = 0.5f;

    Event<> onLongPress;
    Event<> onPress;
    Event<> onReleased;

private:
    // Asked at every press and lift; found once.
    mutable CachedComponent<Animator> animator_;
    void OnLongPress();
    void handleNormalPress();
    // The first-layer state of the animator on this object, looked up each time; empty when
    // the object has none.
    [[nodiscard]] std::string_view currentState() const;
    void play(std::string_view state) const;
    [[nodiscard]] bool isReleasePlaying() const { return currentState() == "Release"; }

    bool held = false;
    // Kept for the scene's wiring; the lookups go through the object every time instead.
    Animator* animator = nullptr;
};

} // namespace glim
