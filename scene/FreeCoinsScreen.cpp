// The free mana offer: a popup over the main screen with a watch and a skip button.
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "services/FreeCoinsModal.h"

namespace glim {

namespace {

// Both choices come from here, so they share one size and one look. The label lies inside the
// button, 40 narrower and 30 lower in height than its art.
Button& labelledButton(SceneObject& parent, std::string name, Vec2 at, std::string label) {
    SceneObject& object = place(parent, std::move(name), at, {320.0f, 120.0f});
    Button& button = addButton(object, art("panel/bet", 320, 120));
    addText(place(object, "label", {0.0f, 0.0f}, {280.0f, 90.0f}), std::move(label), 52.0f, kWhite).bestFit = true;
    return button;
}

} // namespace

// Builds the offer once, hidden, and leaves its pointer in the game so that it can be shown later.
// The pieces are stacked from the top without overlap: icon, text, status line, buttons.
void buildFreeCoinsModal(ModalLayer& modals, SlotMachine& game) {
    SceneObject& offer = place(modals.object(), "freeCoinsModal", {540.0f, 1050.0f}, {860.0f, 760.0f});
    addPopupFrame(offer, "title", "Free Mana");
    addImage(place(offer, "icon", {0.0f, 125.0f}, {150.0f, 150.0f}), art("icon/mana", 170, 170)).setRaycastTarget(false);
    addText(place(offer, "text", {0.0f, -40.0f}, {740.0f, 110.0f}), "Watch a short video\nand get free mana!", 40.0f,
            kWhite);
    FreeCoinsModal& modal = offer.addComponent<FreeCoinsModal>();
    modal.videoStatusText = &addText(place(offer, "videoStatusText", {0.0f, -135.0f}, {740.0f, 60.0f}), "", 34.0f, kMint);
    modal.videoStatusText->bestFit = true;
    // At 320 wide, centres of -180 and 180 put the buttons at -340 to -20 and 20 to 340, which
    // leaves a gap of 40 and keeps both inside the 860 panel.
    modal.watchVideoButton = &labelledButton(offer, "watchVideoButton", {-180.0f, -260.0f}, "Watch");
    modal.skipButton = &labelledButton(offer, "skipButton", {180.0f, -260.0f}, "Skip");
    offer.setActive(false);
    game.freeCoinsModal = &modal;
}

} // namespace glim
