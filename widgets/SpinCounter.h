#pragma once
// The mana bar: a fill, a "current/maximum" label and a floating plus label. A fill counts up
// one mana at a time, at most once a frame and at least 0.03 s apart.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/CachedComponent.h"

namespace glim {

class Animator;
class SceneObject;
class Slider;
class Text;

class SpinCounter : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "SpinCounter"; }

    // Shows the stored mana at once.
    void UpdateDataFirstTime();
    // Takes the stored mana as the new end; with the animation a rise is counted up and
    // announced by the plus label, without it the bar jumps.
    void UpdateData(bool playAnimationToFill);

    void start() override;
    void update() override;

    Slider* slider = nullptr;
    Text* sliderText = nullptr;
    Text* plusText = nullptr;
    // A line under the bar whose place the plus label takes while it shows (the refill
    // countdown); may be left out.
    SceneObject* sharesPlace = nullptr;
    float tempTime = 0.0f;
    std::int32_t current = 0;
    std::int32_t target = 0;
    std::int32_t increaser = 1;

    // Time gathered must pass this before the next step.
    static constexpr float kStepSeconds = 0.03f;

private:
    void updater();
    [[nodiscard]] std::int32_t storedMana() const;
    void setPlusShown(bool shown);
    // Asks the loop back for the frame that will take the next step.
    void keepAwake();
    // Asked every frame whether the plus has played.
    CachedComponent<Animator> animator_;
};

} // namespace glim
