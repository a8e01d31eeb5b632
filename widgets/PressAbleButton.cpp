#include "widgets/PressAbleButton.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"

namespace glim {

void PressAbleButton::onPointerDown(const PointerEvent& /*event*/) { ForcePressDown(); }

void PressAbleButton::ForcePressDown() {
    // While "Release" plays the button is settling after ending autoplay; a press now would
    // start a new hold by accident.
    if (isReleasePlaying()) return;
    if (held) {
        play("Release");
        onReleased.invoke();
        held = false;
        return;
    }
    held = false;
    invoke("OnLongPress", holdTime, [this] { OnLongPress(); });
}

void PressAbleButton::onPointerUp(const PointerEvent& /*event*/) {
    if (isReleasePlaying()) return;
    cancelInvoke("OnLongPress");
    // Lifting after a long press leaves autoplay running.
    if (!held) handleNormalPress();
}

void PressAbleButton::onPointerExit(const PointerEvent& /*event*/) { cancelInvoke("OnLongPress"); }

void PressAbleButton::OnLongPress() {
    held = true;
    onLongPress.invoke();
    play("LongPress");
}

void PressAbleButton::handleNormalPress() {
    play("Press");
    onPress.invoke();
}

std::string_view PressAbleButton::currentState() const {
    if (const Animator* a = animator_.of(&object())) return a->currentState();
    return {};
}

void PressAbleButton::play(std::string_view state) const {
    if (Animator* a = animator_.of(&object())) a->play(state);
}

} // namespace glim
