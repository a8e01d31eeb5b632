// The developer panel on the modal layer: a row for each grant, the clock moves, the resets and
// the rigged win, each input beside the button that reads it.
#include "core/SlotMachine.h"
#include "devtools/CheatL.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "platform/TextInput.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"

namespace glim {

namespace {

constexpr Color kHint{0.62f, 0.66f, 0.8f, 1.0f};
constexpr Color kField{0.08f, 0.07f, 0.2f, 1.0f};

// A number field: a dark box, its text and a grey hint while it is empty.
TextInput& buildInput(SceneObject& panel, std::string name, Vec2 at, float width, std::string hint) {
    // The text and the hint below get the same rectangle, 10 units in from each side, so the hint
    // stands just where the typed number appears. A field 130 wide leaves 110 for either.
    SceneObject& field = place(panel, std::move(name), at, {width, 100.0f});
    addImage(field, Sprite{}, kField);
    TextInput& input = field.addComponent<TextInput>();
    input.contentType = TextInput::ContentType::Integer;
    // "-2147483648" and no more.
    input.characterLimit = 11;
    input.textComponent = &addText(place(field, "text", {0.0f, 0.0f}, {width - 20.0f, 90.0f}), "", 46.0f, kWhite);
    input.textComponent->bestFit = true;
    input.hintText = &addText(place(field, "hint", {0.0f, 0.0f}, {width - 20.0f, 90.0f}), std::move(hint),
                                 40.0f, kHint);
    input.hintText->bestFit = true;
    return input;
}

Button& buildButton(SceneObject& panel, std::string name, Vec2 at, float width, std::string label) {
    SceneObject& object = place(panel, std::move(name), at, {width, 110.0f});
    Button& button = addButton(object, art("panel/bet", width, 110.0f));
    // Clear of the pill's rounded ends.
    addText(place(object, "label", {0.0f, 0.0f}, {width - 70.0f, 90.0f}), std::move(label), 42.0f, kWhite).bestFit =
        true;
    return button;
}

} // namespace

// Run this after buildChallengeScreen: the cheat panel takes its pointer to the challenge modal
// from game.
void buildCheatScreen(ModalLayer& modals, SlotMachine& game) {
    SceneObject& panel = place(modals.object(), "cheatLayer", {540.0f, 960.0f}, {1000.0f, 1400.0f});
    addPopupFrame(panel, "title", "Cheats", 72.0f);
    // Its opener lies under the backdrop while it is open, so it closes from here.
    Button& close = addButton(place(panel, "closeButton", {430.0f, 630.0f}, {110.0f, 110.0f}), art("button/close", 110, 110));
    // Closing goes through the game instead of hiding the panel here. The listener keeps a
    // reference to game, which must therefore outlive the button.
    close.onClick.addListener([&game] { game.toggleCheatLayer(); });
    CheatL& cheats = panel.addComponent<CheatL>();

    // Inputs 420 wide centred on -190 reach from -400 to 20, and buttons 380 wide centred on 250
    // reach from 60 to 440, so the columns stay 40 apart. Both fit the panel's half width of 500.
    const float inputX = -190.0f;
    const float buttonX = 250.0f;
    // Under the header band.
    float y = 410.0f;
    // With buttons 110 high, a step of 150 leaves 40 between rows.
    const float step = 150.0f;
    cheats.getCoinsInput = &buildInput(panel, "getCoinsInput", {inputX, y}, 420.0f, "coins");
    cheats.getCoinsButton = &buildButton(panel, "getCoinsButton", {buttonX, y}, 380.0f, "Get coins");
    y -= step;
    cheats.getExpInput = &buildInput(panel, "getExpInput", {inputX, y}, 420.0f, "experience");
    cheats.getExpButton = &buildButton(panel, "getExpButton", {buttonX, y}, 380.0f, "Get exp");
    y -= step;
    cheats.setManaInput = &buildInput(panel, "setManaInput", {inputX, y}, 420.0f, "mana");
    cheats.setManaButton = &buildButton(panel, "setManaButton", {buttonX, y}, 380.0f, "Set mana");
    y -= step;
    // Three fields of 130 share the width of one normal input: centred on -330, -190 and -50, they
    // run from -395 to 15 with gaps of 10.
    cheats.addHoursToTimeInput = &buildInput(panel, "addHoursToTimeInput", {inputX - 140.0f, y}, 130.0f, "h");
    cheats.addMinutesToTimeInput = &buildInput(panel, "addMinutesToTimeInput", {inputX, y}, 130.0f, "min");
    cheats.addSecondsToTimeInput = &buildInput(panel, "addSecondsToTimeInput", {inputX + 140.0f, y}, 130.0f, "s");
    cheats.addTimeButton = &buildButton(panel, "addTimeButton", {buttonX, y}, 380.0f, "Add time");
    y -= step;
    // Two fields of 200, centred 105 to either side of the column, also leave a gap of 10 and
    // cover the same -395 to 15.
    cheats.rigWinNumberInput = &buildInput(panel, "rigWinNumberInput", {inputX - 105.0f, y}, 200.0f, "2 or 3");
    cheats.rigWinSymbolInput = &buildInput(panel, "rigWinSymbolInput", {inputX + 105.0f, y}, 200.0f, "symbol 1-7");
    cheats.rigWinButton = &buildButton(panel, "rigWinButton", {buttonX, y}, 380.0f, "Rig a win");
    // The extra 20 sets the rows without inputs apart: y goes from -190 to -360 here, and the last
    // row lands at -510.
    y -= step + 20.0f;
    cheats.skipDayButton = &buildButton(panel, "skipDayButton", {-220.0f, y}, 420.0f, "Skip a day");
    cheats.resetEventsButton = &buildButton(panel, "resetEventsButton", {220.0f, y}, 420.0f, "Reset events");
    y -= step;
    cheats.completeChallengesButton =
        &buildButton(panel, "completeChallengesButton", {-220.0f, y}, 420.0f, "Finish challenges");
    cheats.resetDataButton = &buildButton(panel, "resetDataButton", {220.0f, y}, 420.0f, "Reset data");
    // The pointer is copied once, so a modal assigned to game later would not reach the cheat
    // panel.
    cheats.dailyChallengeModal = game.dailyChallengeModal;

    game.cheatLayer = &cheats;
    panel.setActive(false);
    modals.addPanel(panel);
}

} // namespace glim
