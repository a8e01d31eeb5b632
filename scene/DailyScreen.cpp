// The daily coins' screen: a popup with the gift, and twice the gift for watching a video.
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "timed/DailyModal.h"

namespace glim {

namespace {

// One choice: coins, their amount, and the button that takes them.
Button& buildChoice(SceneObject& modal, std::string name, float x, std::string coinArt, Text** amount,
                    std::string label) {
    SceneObject& choice = place(modal, name + "Choice", {x, -45.0f}, {340.0f, 420.0f});
    addImage(place(choice, "icon", {0.0f, 100.0f}, {150.0f, 150.0f}), art(std::move(coinArt), 150, 150)).setRaycastTarget(false);
    *amount = &addText(place(choice, "amount", {0.0f, -25.0f}, {300.0f, 90.0f}), "", 76.0f, kGold);
    (*amount)->bestFit = true;
    SceneObject& object = place(choice, std::move(name), {0.0f, -145.0f}, {320.0f, 120.0f});
    Button& button = addButton(object, art("panel/bet", 320, 120));
    addText(place(object, "label", {0.0f, 0.0f}, {280.0f, 90.0f}), std::move(label), 48.0f, kWhite).bestFit = true;
    return button;
}

} // namespace

void buildDailyModal(ModalLayer& modals, SlotMachine& game) {
    // As tall as its content: the title, the line, the two choices and the video's status.
    SceneObject& screen = place(modals.object(), "dailyModal", {540.0f, 1050.0f}, {880.0f, 760.0f});
    addPopupFrame(screen, "title", "Daily Coins");
    addText(place(screen, "text", {0.0f, 170.0f}, {760.0f, 60.0f}), "Your gift for today is here!", 40.0f, kWhite)
        .bestFit = true;
    DailyModal& modal = screen.addComponent<DailyModal>();
    modal.collectButton = &buildChoice(screen, "collectButton", -200.0f, "icon/coin", &modal.rewardText, "Collect");
    modal.watchVideoButton =
        &buildChoice(screen, "watchVideoButton", 200.0f, "icon/coin", &modal.doubleRewardText, "Watch x2");
    modal.videoStatusText = &addText(place(screen, "videoStatusText", {0.0f, -305.0f}, {760.0f, 60.0f}), "", 34.0f, kMint);
    modal.videoStatusText->bestFit = true;
    screen.setActive(false);
    game.dailyModal = &modal;
}

} // namespace glim
