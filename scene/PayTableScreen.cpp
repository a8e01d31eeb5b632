// The pay table: a panel waiting off the right edge that slides in over the reels, and the
// "Pays" button beside the bet that opens it.
#include "core/SlotMachine.h"
#include "common/Format.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneAnimations.h"
#include "scene/SceneArt.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "widgets/PayTable.h"
#include "widgets/PayTableCard.h"

namespace glim {

namespace {

constexpr Vec2 kPanel{960.0f, 1080.0f};
// Where it rests (off screen) and how far it slides in.
constexpr float kRestX = 1080.0f + kPanel.x / 2.0f + 20.0f;
// Rest is 1080 + 480 + 20 = 1580, which puts the panel's left edge at 1100, 20 past the canvas.
// Travelling 1040 to the left brings its centre to 540, the middle of the screen.
constexpr float kTravel = kRestX - 540.0f;
// The symbol rows and, under them, the single pays, one step apart.
constexpr float kRowHeight = 88.0f;
// 4 more than the row height, so neighbouring strips keep a thin gap.
constexpr float kRowStep = 92.0f;

Text& label(SceneObject& parent, std::string name, Vec2 at, Vec2 size, std::string text, float font, Color color) {
    Text& t = addText(place(parent, std::move(name), at, size), std::move(text), font, color);
    t.bestFit = true;
    return t;
}

// Coins leaves the switch for the shared return, so a value with no case of its own reads "coins"
// too.
std::string kindName(eWinningType type) {
    switch (type) {
    case eWinningType::Spins: return "mana";
    case eWinningType::Crypto: return "crypto";
    case eWinningType::Coins: break;
    }
    return "coins";
}

// The index picks both the row's name and its picture, so it has to belong to the same symbol as
// the data. The two amounts start empty; the card keeps pointers to their texts so that they can
// be filled in later.
PayTableCard& buildCard(SceneObject& panel, int index, const PositionData& data, float y) {
    SceneObject& root = place(panel, "position" + std::to_string(index + 1), {0.0f, y}, {880.0f, kRowHeight});
    addImage(root, Sprite{}, Color{0.42f, 0.3f, 0.86f, 0.18f}).setRaycastTarget(false);
    PayTableCard& card = root.addComponent<PayTableCard>();
    card.positionImage = &addImage(place(root, "positionImage", {-350.0f, 0.0f}, {100.0f, 100.0f}), symbolArt(index));
    card.positionImage->setRaycastTarget(false);
    label(root, "kind", {-170.0f, 0.0f}, {180.0f, 56.0f}, kindName(data.winningType), 38.0f, kMint);
    card.threeWinnings = &label(root, "threeWinnings", {70.0f, 0.0f}, {220.0f, 70.0f}, "", 52.0f, kWhite);
    card.twoWinnings = &label(root, "twoWinnings", {300.0f, 0.0f}, {220.0f, 70.0f}, "", 52.0f, kGold);
    return card;
}

// Under the seven rows, in their style: what a coin symbol pays on its own, anywhere on a line
// that is not three of a kind.
void buildSinglePays(SceneObject& panel, float y) {
    SceneObject& root = place(panel, "singlePays", {0.0f, y}, {880.0f, kRowHeight});
    addImage(root, Sprite{}, Color{0.42f, 0.3f, 0.86f, 0.18f}).setRaycastTarget(false);
    label(root, "oneHeader", {-370.0f, 0.0f}, {110.0f, 56.0f}, "One", 42.0f, kWhite);
    label(root, "kind", {-250.0f, 0.0f}, {120.0f, 56.0f}, kindName(eWinningType::Coins), 38.0f, kMint);
    float x = -140.0f;
    for (const PositionData* data : Constants::drawableSymbols) {
        // The row is headed "coins", so mana and crypto symbols are left out, as are coin symbols
        // that pay nothing on their own. Skipping comes before x moves, so a skipped symbol leaves
        // no hole.
        if (data->winningType != eWinningType::Coins || data->rewardForWinningOne <= 0) continue;
        const int index = static_cast<int>(data->position);
        const std::string name = "single" + std::to_string(index + 1);
        addImage(place(root, name + "Image", {x, 0.0f}, {70.0f, 70.0f}), symbolArt(index)).setRaycastTarget(false);
        // Written once, here: unlike the cards' amounts, no pointer to this text is kept.
        label(root, name + "Winnings", {x + 78.0f, 0.0f}, {90.0f, 60.0f}, formatGrouped(data->rewardForWinningOne), 44.0f,
              kWhite);
        // Pictures land at -140, 50 and 240, each amount 78 to the right of its picture. Three
        // pairs fit the 880 wide strip; a fourth picture at 430 would stick out past its edge at
        // 440.
        x += 190.0f;
    }
}

} // namespace

// The opener hangs on the root and stays put, while everything else hangs on the panel and slides
// with it. The panel is never switched off here: its resting place alone keeps it out of sight.
void buildPayTable(SceneObject& root, SlotMachine& game) {
    SceneObject& opener = place(root, "payTableButton", {950.0f, 640.0f}, {170.0f, 90.0f});
    Button& opening = addButton(opener, art("panel/bet", 170, 90));
    label(opener, "label", {0.0f, 0.0f}, {140.0f, 64.0f}, "Pays", 44.0f, kWhite);

    SceneObject& panel = place(root, "payTable", {kRestX, 1090.0f}, kPanel);
    addPopupFrame(panel, "title", "Pay Table", 68.0f);
    PayTable& table = panel.addComponent<PayTable>();
    game.payTable = &table;
    table.openingButton = &opening;
    table.closingButton =
        &addButton(place(panel, "closingButton", {400.0f, 470.0f}, {110.0f, 110.0f}), art("button/close", 110, 110));
    label(panel, "twoHeader", {70.0f, 330.0f}, {220.0f, 56.0f}, "Two", 42.0f, kWhite);
    label(panel, "threeHeader", {300.0f, 330.0f}, {220.0f, 56.0f}, "Three", 42.0f, kGold);
    const PositionData* records[7] = {&Constants::position1Data, &Constants::position2Data, &Constants::position3Data,
                                      &Constants::position4Data, &Constants::position5Data, &Constants::position6Data,
                                      &Constants::position7Data};
    // Addresses of the table's own fields, so that the loop can fill them by number. Records and
    // cards must stay in the same order, or a symbol's amounts would end up on another symbol's
    // row.
    PayTableCard** cards[7] = {&table.position1, &table.position2, &table.position3, &table.position4,
                               &table.position5, &table.position6, &table.position7};
    for (int i = 0; i < 7; ++i) *cards[i] = &buildCard(panel, i, *records[i], 262.0f - kRowStep * static_cast<float>(i));
    // The seven rows run from 262 down to -290. This one lands at -388, the extra 6 setting it a
    // little apart from them.
    buildSinglePays(panel, 262.0f - kRowStep * 7.0f - 6.0f);
    // Clear of the body's rim, which takes the bottom 30.
    label(panel, "note", {0.0f, -470.0f}, {860.0f, 44.0f}, "Times the bet; crypto times the currency's value", 32.0f,
          kWhite);
    // Takes the same travel the resting place was worked out from, so the slide ends centred
    // whatever the panel's width.
    addPayTableStates(panel.addComponent<Animator>(), kTravel);
}

} // namespace glim
