// The daily challenge screen on the modal layer, and the popup a finished challenge offers.
#include "challenges/DailyChallengeModal.h"
#include "challenges/DailyChallengePopup.h"
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"

namespace glim {

namespace {

// The screen gives a little bounce as the coins leave it.
void addSendCoinsState(Animator& animator) {
    AnimationClip idle;
    idle.scale = std::vector<Keyframe>{{0.0f, 1.0f}};
    animator.addState("Idle", idle);
    AnimationClip send;
    // The last keyframe sits at 0.5, the moment the clip ends, so the scale is back at 1 when Idle
    // takes over and the screen does not jump. Growing to 1.05 takes 0.15 seconds and shrinking
    // back the remaining 0.35.
    send.duration = 0.5f;
    send.nextState = "Idle";
    send.scale = std::vector<Keyframe>{{0.0f, 1.0f}, {0.15f, 1.05f}, {0.5f, 1.0f}};
    animator.addState("SendCoins", send);
}

// Both popup buttons share this height and size, so only x sets them apart. At x -190 and 190 with
// a width of 340 they run from -360 to -20 and from 20 to 360, leaving a gap of 40.
Button& buildPopupButton(SceneObject& popup, std::string name, float x, std::string label) {
    SceneObject& object = place(popup, std::move(name), {x, -270.0f}, {340.0f, 120.0f});
    Button& button = addButton(object, art("panel/bet", 340, 120));
    addText(place(object, "label", {0.0f, 0.0f}, {300.0f, 90.0f}), std::move(label), 52.0f, kWhite).bestFit = true;
    return button;
}

// The reward of a finished challenge; the controller copies it onto the popup layer.
const Prefab kChallengePopup{"dailyChallengePopup", [](SceneObject& popup) {
    popup.setSize({820.0f, 900.0f});
    DailyChallengePopup& reward = popup.addComponent<DailyChallengePopup>();
    addPopupFrame(popup, "titleText", "Challenge Complete!");
    // The component gets pointers to the texts built here, so these objects have to live as long
    // as it uses them. The texts start out empty.
    reward.challengeText = &addText(place(popup, "challengeText", {0.0f, 230.0f}, {720.0f, 60.0f}), "", 44.0f, kWhite);
    reward.challengeText->bestFit = true;
    addImage(place(popup, "rewardImage", {0.0f, 80.0f}, {200.0f, 200.0f}), art("icon/coin", 260, 260)).setRaycastTarget(false);
    reward.coinText = &addText(place(popup, "coinText", {0.0f, -110.0f}, {700.0f, 120.0f}), "", 96.0f, kWhite);
    reward.coinText->bestFit = true;
    reward.collectButton = &buildPopupButton(popup, "collectButton", -190.0f, "Collect");
    reward.doubleButton = &buildPopupButton(popup, "doubleButton", 190.0f, "Watch x2");
    reward.statusText = &addText(place(popup, "statusText", {0.0f, -375.0f}, {720.0f, 44.0f}), "", 32.0f, kMint);
    reward.statusText->bestFit = true;
}};

} // namespace

// Has to run before buildCheatScreen, which copies game.dailyChallengeModal into the cheat panel
// while building it.
void buildChallengeScreen(ModalLayer& modals, SlotMachine& game) {
    Button* close = nullptr;
    // As tall as what it shows: one challenge, its bar, the time left and the hint.
    SceneObject& screen =
        buildPanel(modals.object(), "dailyChallengeModal", "Daily Challenges", &close, {920.0f, 1060.0f});
    // Its top just over the lines above the reels, so they do not peek out half covered.
    screen.setLocalPosition({540.0f, 1000.0f, 0.0f});
    DailyChallengeModal& modal = screen.addComponent<DailyChallengeModal>();
    addSendCoinsState(screen.addComponent<Animator>());
    // buildPanel has filled close by now through the pointer passed to it. The listener refers to
    // the component itself, not to a local of this function, so it stays valid after the return
    // for as long as the modal exists.
    close->onClick.addListener([&modal] { modal.hide(); });

    addImage(place(screen, "icon", {0.0f, 245.0f}, {190.0f, 190.0f}), art("button/challenge", 220, 220)).setRaycastTarget(false);
    modal.challengeText = &addText(place(screen, "challengeText", {0.0f, 85.0f}, {820.0f, 110.0f}), "", 60.0f, kWhite);
    modal.challengeText->bestFit = true;

    SceneObject& bar = place(screen, "slider", {0.0f, -50.0f}, {720.0f, 100.0f});
    addImage(bar, art("panel/manaBar", 720, 100)).setRaycastTarget(false);
    // The slider shares its object with the bar image, and its fill art has the same 720 by 100
    // size, so frame and fill match. Resizing the bar means changing all three sizes.
    modal.slider = &bar.addComponent<Slider>();
    modal.slider->fillSprite = art("panel/manaFill", 720, 100);
    // A child of the screen rather than of the bar, so it has to repeat the bar's position of 0,
    // -50. Moving one means moving the other.
    modal.sliderText = &addText(place(screen, "sliderText", {0.0f, -50.0f}, {560.0f, 80.0f}), "", 52.0f, kWhite);
    modal.sliderText->bestFit = true;

    modal.leftText = &addText(place(screen, "leftText", {0.0f, -160.0f}, {720.0f, 70.0f}), "", 44.0f, kMint);
    modal.leftText->bestFit = true;
    modal.timeLeftText = &addText(place(screen, "timeLeftText", {0.0f, -260.0f}, {720.0f, 80.0f}), "", 56.0f, kGold);
    modal.timeLeftText->bestFit = true;
    modal.hintText = &addText(place(screen, "hintText", {0.0f, -400.0f}, {820.0f, 130.0f}),
                              std::string(DailyChallengeModal::kChainHint), 40.0f, kWhite);

    game.dailyChallengeModal = &modal;
    game.dailyChallengePopup = kChallengePopup;
    modals.addPanel(screen);
}

} // namespace glim
