// The crypto map panel with its scrolling rows, the switch animation that follows a switch,
// and the level-up modal that follows an unlock.
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/ModalLayer.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "progression/CoinProgressionModal.h"
#include "progression/CryptoSwitchAnimationComponent.h"
#include "progression/ProgressionItem.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneAnimations.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "widgets/LevelingUpModal.h"

namespace glim {

namespace {

// Row spacing: one currency picture (a 1080 canvas / 2.5 square) and a little air.
constexpr float kRowHeight = 440.0f;
// At 440 a row, 1040 of height shows about 2.4 rows (1040 / 440), so the next row is always cut
// off at the edge. The width is also the row width in kProgressionRow.
constexpr Vec2 kViewport{860.0f, 1040.0f};

// Puts a text on a child object of its own and turns bestFit on. The returned reference lets a
// caller store the text in a component field; captions that stay fixed ignore it.
Text& label(SceneObject& parent, std::string name, Vec2 at, Vec2 size, std::string text, float font, Color color) {
    Text& t = addText(place(parent, std::move(name), at, size), std::move(text), font, color);
    t.bestFit = true;
    return t;
}

// One row: the currency on the line to the left, its name and state or its price to the right.
const Prefab kProgressionRow{"progressionItem", [](SceneObject& row) {
    // Twenty less than kRowHeight, so rows spaced 440 apart are 420 tall with a gap of 20 between
    // them. The 400 square picture then has 10 to spare above and below.
    row.setSize({kViewport.x, kRowHeight - 20.0f});
    addImage(row, Sprite{}, Color{0.42f, 0.3f, 0.86f, 0.16f});
    ProgressionItem& item = row.addComponent<ProgressionItem>();
    // The button sits on the row object itself, so the whole row can be pressed. The picture and
    // the lock give up their raycasts so that they do not stand between a touch and this button.
    item.rowButton = &row.addComponent<Button>();
    SceneObject& picture = place(row, "progressionImage", {-220.0f, 0.0f}, {400.0f, 400.0f});
    // The prefab body is the same for every row, so this currency is only a starting picture. The
    // pointer kept in the item is what lets a row show another one.
    item.progressionImage = &addImage(picture, art("crypto/shiba", 160, 160));
    item.progressionImage->setRaycastTarget(false);
    item.lockImage = &addImage(place(row, "lockImage", {-220.0f, 0.0f}, {150.0f, 150.0f}), art("icon/lock", 120, 120));
    item.lockImage->setRaycastTarget(false);
    item.nameText = &label(row, "nameText", {210.0f, 150.0f}, {400.0f, 70.0f}, "", 56.0f, kGold);
    item.stateText = &label(row, "stateText", {210.0f, 60.0f}, {400.0f, 60.0f}, "", 40.0f, kWhite);

    // The block spans y -200 to 100 in the row and covers the state text at 30 to 90. The two
    // share one place, so a row has room for either its state or its price, while the name at 115
    // to 185 stays clear of both.
    SceneObject& buy = place(row, "buyImage", {210.0f, -50.0f}, {400.0f, 300.0f});
    item.buyImage = &addImage(buy, Sprite{}, Color{0.04f, 0.03f, 0.16f, 0.85f});
    addImage(place(buy, "coinIcon", {-140.0f, 95.0f}, {70.0f, 70.0f}), art("icon/coin", 120, 120)).setRaycastTarget(false);
    item.coinsText = &label(buy, "coinsText", {40.0f, 95.0f}, {250.0f, 64.0f}, "", 48.0f, kGold);
    item.cryptoImage = &addImage(place(buy, "cryptoImage", {-140.0f, 10.0f}, {70.0f, 70.0f}), art("crypto/shiba", 160, 160));
    item.cryptoImage->setRaycastTarget(false);
    item.cryptoText = &label(buy, "cryptoText", {40.0f, 10.0f}, {250.0f, 64.0f}, "", 48.0f, kMint);
    // A child of the price block, so it is shown and hidden together with the price. It is a
    // second button inside the row's own, with its own field in the item.
    SceneObject& unlock = place(buy, "unlockButton", {0.0f, -90.0f}, {300.0f, 100.0f});
    item.unlockButton = &addButton(unlock, art("panel/bet", 300, 100));
    label(unlock, "label", {0.0f, 0.0f}, {260.0f, 80.0f}, "Unlock", 48.0f, kWhite);
    // Created last in the block, after the unlock button it points at, and inactive from the
    // start. In row coordinates its centre is (370, -200), so it hangs about 45 below the row's
    // bottom edge at -210.
    SceneObject& hand = place(buy, "hand", {160.0f, -150.0f}, {110.0f, 110.0f});
    item.hand = &addImage(hand, art("icon/hand", 120, 120));
    item.hand->setRaycastTarget(false);
    hand.setActive(false);
    // The animator belongs to the row, not to the hand, so these states are played through the row
    // object.
    addInstructStates(row.addComponent<Animator>());
}};

// The coin of the new currency, popping in the middle of the screen for two seconds.
const Prefab kSwitchAnimation{"cryptoSwitchAnimation", [](SceneObject& root) {
    // Only the size is set here; the position is left to whoever creates an object from the
    // prefab.
    root.setSize({700.0f, 700.0f});
    CryptoSwitchAnimationComponent& animation = root.addComponent<CryptoSwitchAnimationComponent>();
    label(root, "title", {0.0f, 280.0f}, {640.0f, 90.0f}, "Now playing", 64.0f, kGold);
    animation.cryptoCoinImage =
        &addImage(place(root, "cryptoCoinImage", {0.0f, -20.0f}, {420.0f, 420.0f}), art("crypto/shiba", 160, 160));
    addSwitchCoinStates(root.addComponent<Animator>());
}};

// Builds the level-up popup inside the modal layer, leaves it inactive and hands it to the game.
// The texts created empty are the ones the modal holds pointers to; the caption and the hint never
// change, so nothing keeps them.
void buildLevelUp(ModalLayer& modals, SlotMachine& game) {
    SceneObject& panel = place(modals.object(), "levelingUpModal", {540.0f, 1000.0f}, {860.0f, 820.0f});
    LevelingUpModal& modal = panel.addComponent<LevelingUpModal>();
    // The button covers the whole 860 x 820 panel, which is what makes the "Tap to continue" hint
    // true anywhere on it.
    modal.tapArea = &panel.addComponent<Button>();
    addPopupFrame(panel, "title", "Level Up!", 76.0f);
    label(panel, "levelCaption", {0.0f, 170.0f}, {600.0f, 60.0f}, "You reached level", 44.0f, kWhite);
    modal.nextLevelText = &label(panel, "nextLevelText", {0.0f, 50.0f}, {400.0f, 160.0f}, "", 150.0f, kGold);
    modal.coinsWonText = &label(panel, "coinsWonText", {0.0f, -90.0f}, {700.0f, 60.0f}, "", 44.0f, kWhite);
    modal.maxBetIncreasedText =
        &label(panel, "maxBetIncreasedText", {0.0f, -170.0f}, {700.0f, 70.0f}, "", 56.0f, kMint);
    label(panel, "hint", {0.0f, -320.0f}, {700.0f, 50.0f}, "Tap to continue", 36.0f, kWhite);
    addLevelUpStates(panel.addComponent<Animator>());
    panel.setActive(false);
    // The closer goes through hide() instead of switching the panel off directly, so the modal's
    // own closing steps run. The lambda outlives this function, but the reference it captures is
    // to the component on the panel, not to a local, so it holds as long as the panel does.
    modals.setCloser(panel, [&modal] { modal.hide(); });
    game.levelingUpModal = &modal;
}

} // namespace

// Nests the scrolling list as viewport, content, then line and row holder, and gives the modal a
// pointer to each part it works on. It also hands the game the switch animation and builds the
// level-up popup, the two things that can follow from a row.
void buildCryptoMap(ModalLayer& modals, SlotMachine& game) {
    // Filled in by buildPanel through the out parameter, so it may be read only after that call.
    Button* close = nullptr;
    SceneObject& map = buildPanel(modals.object(), "coinProgressionModal", "Crypto Map", &close);
    SceneObject& viewport = place(map, "scrollView", {0.0f, -80.0f}, kViewport);
    addImage(viewport, Sprite{}, Color{0.02f, 0.02f, 0.1f, 0.55f});
    // The mask sits on the same object as the dark backing. Showing the mask graphic keeps that
    // backing visible behind the rows.
    viewport.addComponent<Mask>().showMaskGraphic = true;
    ScrollView& scroll = viewport.addComponent<ScrollView>();
    // One row tall to begin with, as are the line and the row holder below. No rows exist yet, so
    // the real height depends on how many are made later.
    SceneObject& content = place(viewport, "content", {0.0f, 0.0f}, {kViewport.x, kRowHeight});
    scroll.content = &content;
    // Fully transparent: it is here because the modal's content field takes an Image, not for
    // anything it draws.
    Image& contentImage = addImage(content, Sprite{}, Color{0.0f, 0.0f, 0.0f, 0.0f});
    contentImage.setRaycastTarget(false);
    // Drawn under the rows: the line that joins the currencies.
    Image& line = addImage(place(content, "progressionLine", {-220.0f, 0.0f}, {14.0f, kRowHeight}), Sprite{},
                           Color{1.0f, 0.84f, 0.35f, 0.7f});
    // Its x of -220 is the centre of the picture column in kProgressionRow; move one and the other
    // has to follow, or the line no longer runs through the coins.
    line.setRaycastTarget(false);
    Image& rows = addImage(place(content, "scrollviewContent", {0.0f, 0.0f}, {kViewport.x, kRowHeight}), Sprite{},
                           Color{0.0f, 0.0f, 0.0f, 0.0f});
    rows.setRaycastTarget(false);

    CoinProgressionModal& modal = map.addComponent<CoinProgressionModal>();
    modal.closeButton = close;
    modal.progressionLine = &line;
    modal.content = &contentImage;
    modal.scrollviewContent = &rows;
    // The modal receives the recipe for a row, not a row. Nothing in this function creates one.
    modal.progressionItem = kProgressionRow;
    modal.scrollView = &scroll;
    game.coinProgressionModal = &modal;
    modals.addPanel(map);

    // Also a recipe: the animation object is not part of the scene until it is created from this
    // prefab.
    game.cryptoSwitchAnimationComponent = kSwitchAnimation;
    buildLevelUp(modals, game);
}

} // namespace glim
