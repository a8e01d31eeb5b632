#pragma once
// The rating prompt: asks whether the player likes the game. The spin evaluation opens it
// with Rate; the windows' buttons (review, feedback, not now) come later.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class SceneObject;

class Rater : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Rater"; }

    // Shows the rater and its rateWindow.
    void Rate();

    // ---- Set with the scene ------------------------------------------------------------------
    SceneObject* feedbackWindow = nullptr;
    SceneObject* rateWindow = nullptr;
    SceneObject* reviewWindow = nullptr;
};

} // namespace glim
