// The settings screen the info button opens: the sound's volume, the notifications switch, and
// the credits with the keyboard's keys.
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "services/SettingsModal.h"

namespace glim {

namespace {

// Adds one row of text to the panel, centred and 780 wide, with y measured from the panel's
// middle. The Text is returned so that callers can turn on bestFit or keep a pointer to it.
Text& line(SceneObject& panel, std::string name, float y, float height, std::string text, float font, Color color) {
    return addText(place(panel, std::move(name), {0.0f, y}, {780.0f, height}), std::move(text), font, color);
}

} // namespace

// Builds the hidden panel, then fills the SettingsModal's pointers with the controls as they are
// made. The close button goes straight into the game's field through buildPanel.
void buildSettingsScreen(ModalLayer& modals, SlotMachine& game) {
    SceneObject& panel = buildPanel(modals.object(), "creditsModal", "Settings", &game.creditsCloseButton);
    SettingsModal& settings = panel.addComponent<SettingsModal>();

    line(panel, "soundCaption", 390.0f, 60.0f, "Sound volume", 44.0f, kGold).bestFit = true;
    // The bar covers -220 to 220. The step buttons at -310 and 310 are 110 wide, so their inner
    // edges lie at 255 either side, 35 clear of the bar.
    SceneObject& bar = place(panel, "volumeSlider", {0.0f, 285.0f}, {440.0f, 90.0f});
    addImage(bar, art("panel/manaBar", 440, 90)).setRaycastTarget(false);
    settings.volumeSlider = &bar.addComponent<Slider>();
    // The fill has the same size as the bar's own picture, so at full length the two match.
    settings.volumeSlider->fillSprite = art("panel/manaFill", 440, 90);
    settings.volumeText = &addText(place(bar, "volumeText", {0.0f, 0.0f}, {300.0f, 70.0f}), "100%", 44.0f, kWhite);
    settings.volumeText->bestFit = true;
    settings.volumeDownButton =
        &addButton(place(panel, "volumeDownButton", {-310.0f, 285.0f}, {110.0f, 110.0f}), art("button/betDown", 120, 120));
    settings.volumeUpButton =
        &addButton(place(panel, "volumeUpButton", {310.0f, 285.0f}, {110.0f, 110.0f}), art("button/betUp", 120, 120));

    // The label is a child of the button, so it moves and hides with it. Its 500 by 80 box stays
    // inside the 560 by 110 picture.
    SceneObject& toggle = place(panel, "notificationsButton", {0.0f, 145.0f}, {560.0f, 110.0f});
    settings.notificationsButton = &addButton(toggle, art("panel/bet", 560, 110));
    settings.notificationsText =
        &addText(place(toggle, "label", {0.0f, 0.0f}, {500.0f, 80.0f}), "Notifications: On", 44.0f, kWhite);
    settings.notificationsText->bestFit = true;
    settings.statusText = &line(panel, "statusText", 40.0f, 80.0f, "", 30.0f, kMint);
    // Takes the field's value as it is now, so the game's button sound has to be set before this
    // screen is built.
    settings.preview = game.buttonAudiosource;

    line(panel, "creditsCaption", -70.0f, 70.0f, "Credits", 52.0f, kGold).bestFit = true;
    line(panel, "text", -150.0f, 60.0f, "A slot machine of eight currencies.", 40.0f, kWhite).bestFit = true;
    line(panel, "credits", -260.0f, 130.0f,
         "Made with SDL2, SQLite, libcurl, spdlog,\ntoml++ and CLI11; text in DejaVu Sans.", 34.0f, kWhite);
    // Three lines need the 180 height: the row reaches from -365 down to -545, clear of the
    // credits above, which end at -325, and of the panel's edge at -650.
    line(panel, "keys", -455.0f, 180.0f, "Space: spin, hold for autoplay\nArrows or + and -: bet\nEscape: close", 36.0f,
         kWhite);

    // The game keeps the panel object here, not the SettingsModal component on it.
    game.creditsModal = &panel;
    modals.addPanel(panel);
}

} // namespace glim
