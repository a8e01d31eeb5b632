// The trophy screen with its three places, and the best-reward line on the main screen.
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneArt.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "widgets/Liner.h"
#include "widgets/StatLine.h"
#include "widgets/TrophyLiner.h"
#include "widgets/TrophyModal.h"

namespace glim {

namespace {

// A square picture that takes no presses, so one laid over a button does not catch them in its
// place. With preserveAspect, art that is not square keeps its proportions inside the square.
Image& picture(SceneObject& parent, std::string name, Vec2 at, float side, const Sprite& sprite) {
    Image& image = addImage(place(parent, std::move(name), at, {side, side}), sprite);
    image.setRaycastTarget(false);
    image.preserveAspect = true;
    return image;
}

// Builds one row of the table, named by its place, as in "stateLine1". The gold trophy and the
// first reel symbol are only starting pictures, the same in all rows; place_ affects nothing but
// the name, so the real contents must be set through the StatLine's pointers.
StatLine& buildStatLine(SceneObject& panel, std::int32_t place_, float y) {
    SceneObject& root = place(panel, "stateLine" + std::to_string(place_), {0.0f, y}, {800.0f, 230.0f});
    addImage(root, art("panel/tooltip", 800, 230)).setRaycastTarget(false);
    StatLine& line = root.addComponent<StatLine>();
    line.trophyImage = &picture(root, "trophyImage", {-320.0f, 10.0f}, 150.0f, art("trophy/gold", 160, 160));
    line.placementText = &addText(place(root, "placementText", {-320.0f, -80.0f}, {120.0f, 50.0f}), "", 40.0f, kWhite);
    line.symbolImage1 = &picture(root, "symbolImage1", {-150.0f, 0.0f}, 120.0f, symbolArt(0));
    line.symbolImage2 = &picture(root, "symbolImage2", {-20.0f, 0.0f}, 120.0f, symbolArt(0));
    line.symbolImage3 = &picture(root, "symbolImage3", {110.0f, 0.0f}, 120.0f, symbolArt(0));
    // The box starts at 180, just right of the third symbol's edge at 170, and ends at 390 in a
    // row whose half width is 400.
    line.winningsText = &addText(place(root, "winningsText", {285.0f, 0.0f}, {210.0f, 80.0f}), "", 56.0f, kGold);
    line.winningsText->bestFit = true;
    // Rows start hidden, so a place without a win shows no starting pictures.
    root.setActive(false);
    return line;
}

} // namespace

void buildTrophies(ModalLayer& modals, SlotMachine& game) {
    // buildPanel fills this in through the pointer passed to it, so it is set by the time the
    // modal takes it.
    Button* close = nullptr;
    SceneObject& trophies = buildPanel(modals.object(), "trophyModal", "Trophies", &close);
    addText(place(trophies, "subtitle", {0.0f, 400.0f}, {760.0f, 56.0f}), "Your three best coin wins", 42.0f, kWhite)
        .bestFit = true;
    // Under the rows: what an empty table means.
    SceneObject& empty = place(trophies, "emptyText", {0.0f, 0.0f}, {760.0f, 120.0f});
    addText(empty, "No coin wins yet.\nSpin to set a record!", 44.0f, kWhite);
    TrophyModal& modal = trophies.addComponent<TrophyModal>();
    // The modal gets the whole object, so the note can be shown or hidden as one.
    modal.emptyNote = &empty;
    modal.closeButton = close;
    // Rows are 230 high and 260 apart, leaving gaps of 30: the first covers 315 to 85 and the last
    // ends at -435.
    modal.stateLine1 = &buildStatLine(trophies, 1, 200.0f);
    modal.stateLine2 = &buildStatLine(trophies, 2, -60.0f);
    modal.stateLine3 = &buildStatLine(trophies, 3, -320.0f);
    game.trophyModal = &modal;
    modals.addPanel(trophies);
}

// Puts the Liner, its Button and the TrophyLiner on one object. Both components point at the same
// winnings text, so that text has to be made before liner.label is set.
void buildTrophyLine(SceneObject& root, SlotMachine& game) {
    SceneObject& line = place(root, "trophyLine", {900.0f, 1482.0f}, {300.0f, 76.0f});
    addImage(line, art("panel/line", 300, 76));
    Liner& liner = line.addComponent<Liner>();
    liner.button = &line.addComponent<Button>();
    TrophyLiner& trophy = line.addComponent<TrophyLiner>();
    picture(line, "icon", {-120.0f, 0.0f}, 52.0f, art("trophy/gold", 160, 160));
    trophy.winningsText = &addText(place(line, "winningsText", {-25.0f, 0.0f}, {130.0f, 56.0f}), "0", 40.0f, kGold);
    trophy.winningsText->bestFit = true;
    trophy.winningsText->minFontSize = 28.0f;
    liner.label = trophy.winningsText;
    // The symbols overlap a little, so three of them stay inside the line beside a six-digit win.
    trophy.coinImage1 = &picture(line, "coinImage1", {62.0f, 0.0f}, 40.0f, symbolArt(0));
    // Each symbol is 40 wide and 26 further on, so neighbours overlap by 14. The three cover 42 to
    // 134, between the text's end at 40 and the line's edge at 150.
    trophy.coinImage2 = &picture(line, "coinImage2", {88.0f, 0.0f}, 40.0f, symbolArt(0));
    trophy.coinImage3 = &picture(line, "coinImage3", {114.0f, 0.0f}, 40.0f, symbolArt(0));
    // Shifted 80 left of the line's centre: in the root's coordinates it covers 600 to 1040, where
    // a centred one would reach 1120. Its top at -40 just clears the line's lower edge at -38.
    SceneObject& tooltip = place(line, "tooltip", {-80.0f, -80.0f}, {440.0f, 80.0f});
    addImage(tooltip, art("panel/tooltip", 440, 90));
    liner.tooltipText = &addText(place(tooltip, "tooltipText", {0.0f, 0.0f}, {420.0f, 70.0f}),
                                 "Your best coin win", 34.0f, kWhite);
    liner.tooltip = &tooltip;
    tooltip.setActive(false);
    game.trophyLine = &trophy;
}

} // namespace glim
