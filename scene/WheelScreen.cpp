// The fortune wheel: its screen on the modal layer (the wheel, the pointer above it, the
// gesture hint) and the countdown and dot of its launcher on the main screen.
#include <cmath>
#include <numbers>
#include <string>

#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneArt.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "timed/SwipeDetector.h"
#include "timed/WheelComponent.h"
#include "timed/WheelDraw.h"
#include "timed/WheelGame.h"

namespace glim {

namespace {

constexpr float kWheelSize = 760.0f;
constexpr float kWheelY = -10.0f;

// Each slice shows its prize's picture and coins, upright when the slice is under the pointer.
void buildSlices(SceneObject& wheel, WheelGame& game) {
    for (int i = 0; i < kWheelSlices; ++i) {
        const float centre = kWheelSliceDegrees * (static_cast<float>(i) + 0.5f);
        const float radians = centre * std::numbers::pi_v<float> / 180.0f;
        const auto at = [&](float radius) { return Vec2{-radius * std::sin(radians), radius * std::cos(radians)}; };
        SceneObject& slice = place(wheel, "slice" + std::to_string(i + 1), at(0.0f), {10.0f, 10.0f});
        slice.setLocalEulerAngles({0.0f, 0.0f, centre});
        const eRewardType prize = kWheelSlicePrizes[static_cast<std::size_t>(i)];
        // Children of the slice sit along its middle, outwards being up.
        addImage(place(slice, "prizeImage", {0.0f, 262.0f}, {100.0f, 100.0f}),
                 symbolArt(static_cast<int>(prize)))
            .setRaycastTarget(false);
        Text& coins = addText(place(slice, "prizeText", {0.0f, 178.0f}, {128.0f, 48.0f}), "", 36.0f, kWhite);
        coins.bestFit = true;
        game.prizeTexts[static_cast<std::size_t>(i)] = &coins;
    }
}

void addWheelScreenStates(Animator& animator) {
    AnimationClip rest;
    rest.target = "gestureHint";
    rest.alpha = {{0.0f, 0.0f}};
    animator.addState("Rest", rest);
    // The hint sweeps down the wheel three times, then fades out.
    AnimationClip explain;
    explain.duration = 3.6f;
    explain.nextState = "Rest";
    explain.target = "gestureHint";
    explain.offsetY = {{0.0f, 120.0f},  {1.0f, -160.0f}, {1.2f, 120.0f}, {2.2f, -160.0f},
                       {2.4f, 120.0f},  {3.4f, -160.0f}};
    explain.alpha = {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.9f, 1.0f}, {1.1f, 0.0f}, {1.3f, 1.0f}, {2.1f, 1.0f},
                     {2.3f, 0.0f}, {2.5f, 1.0f}, {3.3f, 1.0f}, {3.6f, 0.0f}};
    animator.addState("ExplainGesture", explain);
    animator.play("Rest");
}

} // namespace

void buildWheelScreen(ModalLayer& modals, SlotMachine& game) {
    // The wheel opens only when a spin is due; it closes itself after the spin is collected.
    SceneObject& screen = place(modals.object(), "wheelGame", {540.0f, 960.0f}, {920.0f, 1300.0f});
    addPopupFrame(screen, "title", "Fortune Wheel", 72.0f);
    WheelGame& wheelGame = screen.addComponent<WheelGame>();
    wheelGame.swipeDetector = &screen.addComponent<SwipeDetector>();

    SceneObject& wheel = place(screen, "wheel", {0.0f, kWheelY}, {kWheelSize, kWheelSize});
    addImage(wheel, art("wheel/wheel", kWheelSize, kWheelSize)).setRaycastTarget(false);
    buildSlices(wheel, wheelGame);
    wheelGame.wheel = &wheel;
    addImage(place(screen, "pointer", {0.0f, kWheelY + kWheelSize / 2.0f + 10.0f}, {110.0f, 130.0f}),
             art("wheel/pointer", 110, 130))
        .setRaycastTarget(false);

    addImage(place(screen, "gestureHint", {0.0f, kWheelY}, {120.0f, 200.0f}), art("wheel/swipe", 120, 200))
        .setRaycastTarget(false);
    addText(place(screen, "hintText", {0.0f, -470.0f}, {760.0f, 70.0f}), "Swipe down to spin!", 46.0f, kMint);
    addWheelScreenStates(screen.addComponent<Animator>());

    // Leaving without a spin is allowed; leaving mid-spin would lose the prize.
    SceneObject& close = place(screen, "closeButton", {390.0f, 570.0f}, {110.0f, 110.0f});
    addButton(close, art("button/close", 110, 110)).onClick.addListener([&wheelGame] {
        if (!wheelGame.spinning()) wheelGame.object().setActive(false);
    });

    screen.setActive(false);
    modals.addPanel(screen);
    game.wheelGame = &wheelGame;
}

void wireWheelLauncher(SceneObject& launcher, SlotMachine& game) {
    WheelComponent& wheel = launcher.addComponent<WheelComponent>();
    // The launcher's look may already hold a countdown and a dot; what it lacks is made here. A
    // label of the launcher's own stays in view and reads "Collect" when a spin is due.
    SceneObject* label = launcher.find("timeLeftText");
    wheel.timeObject = label ? nullptr : launcher.find("timeObject");
    if (!label && !wheel.timeObject) wheel.timeObject = &place(launcher, "timeObject", {0.0f, -62.0f}, {220.0f, 44.0f});
    if (!label) label = wheel.timeObject->find("timeLeftText");
    if (!label) {
        label = &place(*wheel.timeObject, "timeLeftText", {0.0f, 0.0f}, {220.0f, 44.0f});
        addText(*label, "", 34.0f, kMint).bestFit = true;
    }
    wheel.timeLeftText = label->getComponent<Text>();
    wheel.dot = launcher.find("dot");
    if (!wheel.dot) {
        wheel.dot = &place(launcher, "dot", {120.0f, 30.0f}, {44.0f, 44.0f});
        addImage(*wheel.dot, art("icon/dot", 44, 44)).setRaycastTarget(false);
    }
    game.wheelComponent = &wheel;
}

} // namespace glim
