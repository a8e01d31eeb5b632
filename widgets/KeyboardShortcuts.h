#pragma once
// The desktop player's keys, turned into the presses a pointer makes: Space is the spin
// button's finger (a tap spins, held past the button's hold time it starts autoplay, and
// pressed in autoplay it stops it), the arrow keys and +/- tap the bet buttons. A key reaches
// its button only where a tap at the button's centre would: an open modal takes it instead.
// Escape taps the win banner away when nothing is open over it, else closes an open pay table
// (the modal layer closes the rest).
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/KeyHandler.h"

namespace glim {

class PayTable;
class SceneObject;

class KeyboardShortcuts : public Behaviour, public KeyHandler {
public:
    [[nodiscard]] std::string_view typeName() const override { return "KeyboardShortcuts"; }

    void onKey(const KeyEvent& event) override;

    // ---- Set with the scene ------------------------------------------------------------------
    SceneObject* spinButton = nullptr;
    SceneObject* increaseBetButton = nullptr;
    SceneObject* decreaseBetButton = nullptr;
    SceneObject* winBanner = nullptr;
    PayTable* payTable = nullptr;
    SceneObject* payTableCloseButton = nullptr;

private:
    // The object itself when a pointer down at its centre would go to it, else nothing.
    [[nodiscard]] SceneObject* reachable(SceneObject* target) const;
    void tap(SceneObject* target) const;

    // The spin button while Space holds it down.
    SceneObject* spaceHolds_ = nullptr;
};

} // namespace glim
