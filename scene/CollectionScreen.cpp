// The crypto collection panel with its eight counters, the star reward modal of one currency,
// and the symbol collection, which the panel's "Symbols" button opens.
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "progression/CoinCollectionButton.h"
#include "progression/CoinCollectionItem.h"
#include "progression/CoinCollectionModal.h"
#include "progression/CoinCounter.h"
#include "progression/CryptoRewardModal.h"
#include "progression/RewardLine.h"
#include "rules/SpriteManager.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneAnimations.h"
#include "scene/SceneArt.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "widgets/SpinCounter.h"

namespace glim {

namespace {

// Sets bestFit on the text it builds; a text made with addText directly, such as plusText, has to
// set it itself.
Text& label(SceneObject& parent, std::string name, Vec2 at, Vec2 size, std::string text, float font, Color color) {
    Text& t = addText(place(parent, std::move(name), at, size), std::move(text), font, color);
    t.bestFit = true;
    return t;
}

Image& star(SceneObject& parent, std::string name, Vec2 at, float side) {
    Image& image = addImage(place(parent, std::move(name), at, {side, side}), art("icon/star", 80, 80));
    image.setRaycastTarget(false);
    return image;
}

Image& dot(SceneObject& parent, Vec2 at) {
    Image& image = addImage(place(parent, "dotImage", at, {44.0f, 44.0f}), art("icon/dot", 44, 44));
    image.setRaycastTarget(false);
    return image;
}

Button& textButton(SceneObject& parent, std::string name, Vec2 at, Vec2 size, std::string text) {
    SceneObject& object = place(parent, std::move(name), at, size);
    Button& button = addButton(object, art("panel/bet", size.x, size.y));
    // Inset past the pill's rounded rim, so the words never touch it.
    label(object, "label", {0.0f, 0.0f}, {size.x - 80.0f, size.y - 24.0f}, std::move(text), 44.0f, kWhite);
    return button;
}

// The object's name carries the currency's declared name, as in "coinCounterBitcoin", so it does
// not depend on the unlock order.
CoinCounter& buildCounter(SceneObject& panel, eCryptoCurrency type, Vec2 at) {
    SceneObject& root = place(panel, "coinCounter" + toString(type), at, {400.0f, 230.0f});
    CoinCounter& counter = root.addComponent<CoinCounter>();
    // The button goes on the same object as the frame, so the whole counter can be pressed. The
    // pictures placed on it are not raycast targets and so do not take the touch.
    counter.frame = &addImage(root, art("panel/tooltip", 400, 230));
    counter.button = &root.addComponent<Button>();
    counter.cryptoImage = &addImage(place(root, "cryptoImage", {-115.0f, 0.0f}, {150.0f, 150.0f}),
                                    currencyArt(static_cast<int>(type)));
    counter.cryptoImage->setRaycastTarget(false);
    label(root, "name", {70.0f, 65.0f}, {220.0f, 50.0f}, toString(type), 38.0f, kGold);
    counter.amount = &label(root, "amount", {70.0f, 5.0f}, {220.0f, 60.0f}, "0", 48.0f, kWhite);
    // Steps of 60 for stars 56 wide leave 4 between them, and the middle star at 70 lines up with
    // the name and amount above.
    counter.star1 = &star(root, "star1", {10.0f, -65.0f}, 56.0f);
    counter.star2 = &star(root, "star2", {70.0f, -65.0f}, 56.0f);
    counter.star3 = &star(root, "star3", {130.0f, -65.0f}, 56.0f);
    counter.dotImage = &dot(root, {178.0f, 95.0f});
    counter.type = type;
    return counter;
}

// Builds one row of the reward modal. The number of stars only marks which tier the row stands
// for; three star images are placed in the row whatever its value.
RewardLine& buildRewardLine(SceneObject& modal, std::string name, std::int32_t stars, float y) {
    SceneObject& root = place(modal, std::move(name), {0.0f, y}, {740.0f, 170.0f});
    addButton(root, art("panel/tooltip", 740, 170));
    RewardLine& line = root.addComponent<RewardLine>();
    line.stars = stars;
    line.star1 = &star(root, "star1", {-290.0f, 35.0f}, 56.0f);
    line.star2 = &star(root, "star2", {-230.0f, 35.0f}, 56.0f);
    line.star3 = &star(root, "star3", {-170.0f, 35.0f}, 56.0f);
    line.targetText = &label(root, "targetText", {-230.0f, -35.0f}, {220.0f, 56.0f}, "", 42.0f, kWhite);
    line.rewardImg = &addImage(place(root, "rewardImg", {-60.0f, 0.0f}, {90.0f, 90.0f}), art("icon/mana", 90, 90));
    line.rewardImg->setRaycastTarget(false);
    line.manaText = &label(root, "manaText", {70.0f, 0.0f}, {170.0f, 70.0f}, "", 56.0f, kMint);
    SceneObject& claim = place(root, "claimButton", {270.0f, 0.0f}, {180.0f, 96.0f});
    line.claimButton = &addButton(claim, art("panel/bet", 180, 96));
    label(claim, "label", {0.0f, 0.0f}, {150.0f, 64.0f}, "Claim", 44.0f, kWhite);
    // The button starts hidden while the "Collected" text starts visible. The two overlap, the
    // button reaching from 180 to 360 and the text from -30 to 290, so showing both at once would
    // garble the row.
    claim.setActive(false);
    line.collectedText = &label(root, "collectedText", {130.0f, 0.0f}, {320.0f, 70.0f}, "Collected", 48.0f, kGold);
    line.dotImage = &dot(root, {345.0f, 60.0f});
    return line;
}

SpinCounter& buildManaBar(SceneObject& modal, Vec2 at) {
    SceneObject& mana = place(modal, "spinCounter", at, {400.0f, 90.0f});
    addImage(mana, art("panel/manaBar", 400, 90)).setRaycastTarget(false);
    SpinCounter& counter = mana.addComponent<SpinCounter>();
    counter.slider = &mana.addComponent<Slider>();
    counter.slider->fillSprite = art("panel/manaFill", 400, 90);
    addImage(place(mana, "icon", {-180.0f, 0.0f}, {90.0f, 90.0f}), art("icon/mana", 90, 90)).setRaycastTarget(false);
    // Centred on 15, the text box starts at -135, just where the icon ends, so the two do not
    // overlap.
    counter.sliderText = &label(mana, "sliderText", {15.0f, 0.0f}, {300.0f, 70.0f}, "0/100", 48.0f, kWhite);
    // Built without the label helper because the object itself is needed afterwards, to switch it
    // off at the start.
    SceneObject& plus = place(mana, "plusText", {0.0f, -80.0f}, {200.0f, 70.0f});
    counter.plusText = &addText(plus, "", 52.0f, kMint);
    counter.plusText->bestFit = true;
    plus.setActive(false);
    addManaStates(mana.addComponent<Animator>());
    return counter;
}

CryptoRewardModal& buildRewardModal(ModalLayer& modals) {
    // As large as the collection beneath, so it covers that panel's close button with its own.
    SceneObject& root = place(modals.object(), "cryptoRewardModal", {540.0f, 960.0f}, {920.0f, 1300.0f});
    CryptoRewardModal& modal = root.addComponent<CryptoRewardModal>();
    addPopupFrame(root, "title", "Star Rewards", 72.0f);
    modal.closeButton =
        &addButton(place(root, "closeButton", {390.0f, 580.0f}, {110.0f, 110.0f}), art("button/close", 110, 110));
    // Index 7 is Shiba's value in eCryptoCurrency. It gives the image a picture to start with, and
    // the pointer kept in the modal allows another to be set.
    modal.currentCryptoImage =
        &addImage(place(root, "currentCryptoImage", {0.0f, 300.0f}, {200.0f, 200.0f}), currencyArt(7));
    modal.currentCryptoImage->setRaycastTarget(false);
    modal.spinCounter = &buildManaBar(root, {0.0f, 140.0f});
    // Placed at the same point as the mana bar, 0, 140, and built after it. If the bar moves, this
    // has to move too.
    SceneObject& earned = place(root, "animationObject", {0.0f, 140.0f}, {130.0f, 130.0f});
    addImage(earned, art("icon/mana", 90, 90)).setRaycastTarget(false);
    addEarnedManaStates(earned.addComponent<Animator>());
    modal.animationObject = &earned;
    // Rows 170 high at steps of 195 leave 25 between them; the last ends at -495, above the hint.
    modal.rewardLineOneStar = &buildRewardLine(root, "rewardLineOneStar", 1, -20.0f);
    modal.rewardLineTwoStar = &buildRewardLine(root, "rewardLineTwoStar", 2, -215.0f);
    modal.rewardLineThreeStar = &buildRewardLine(root, "rewardLineThreeStar", 3, -410.0f);
    label(root, "hint", {0.0f, -560.0f}, {760.0f, 56.0f}, "Win crypto on the reels to reach each star", 36.0f, kWhite);
    // Unlike the collection panel, this popup is not given to modals.addPanel, so its hidden start
    // is set here.
    root.setActive(false);
    return modal;
}

CoinCollectionModal& buildSymbolCollection(ModalLayer& modals) {
    // As large as the collection beneath, so it covers that panel's close button with its own.
    SceneObject& root = place(modals.object(), "symbolCollection", {540.0f, 960.0f}, {920.0f, 1300.0f});
    CoinCollectionModal& modal = root.addComponent<CoinCollectionModal>();
    addPopupFrame(root, "title", "Symbol Collection", 72.0f);
    modal.closeButton =
        &addButton(place(root, "closeButton", {390.0f, 580.0f}, {110.0f, 110.0f}), art("button/close", 110, 110));
    label(root, "subtitle", {0.0f, 330.0f}, {760.0f, 56.0f}, "Three of a kind wins of each symbol", 40.0f, kWhite);
    // Seven items in two centred rows, four above three. The first row is centred by subtracting
    // 1.5 from the column and the second by subtracting 1, so item 0 lands at x -285, item 4 at
    // -190 and item 6 at 190. The rows lie at y 120 and -260.
    for (int i = 0; i < 7; ++i) {
        const int row = i / 4;
        const int column = i % 4;
        const int inRow = row == 0 ? 4 : 3;
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * 190.0f;
        SceneObject& item = place(root, "item" + std::to_string(i + 1), {x, 120.0f - 380.0f * static_cast<float>(row)},
                                  {170.0f, 170.0f});
        addImage(item, symbolArt(i)).setRaycastTarget(false);
        CoinCollectionItem& collected = item.addComponent<CoinCollectionItem>();
        // The loop index serves as both the artwork index and the enum value, 0 to 6 for Position1
        // to Position7, so picture and counted symbol agree. The object names count from 1
        // instead.
        collected.position = static_cast<eSexPosition>(i);
        collected.coinName = &label(item, "coinName", {0.0f, -115.0f}, {170.0f, 56.0f}, "x0", 44.0f, kWhite);
        modal.items.push_back(&collected);
    }
    root.setActive(false);
    return modal;
}

} // namespace

// game.rewardAudioSource has to be set before this runs, because its value is copied into the
// reward modal once, near the end.
void buildCollection(ModalLayer& modals, SlotMachine& game) {
    Button* close = nullptr;
    SceneObject& panel = buildPanel(modals.object(), "coinCollectionModal", "Collection", &close);
    CoinCollectionButton& collection = panel.addComponent<CoinCollectionButton>();
    collection.closeButton = close;
    // The order comes from a static function, so no SpriteManager instance has to exist yet. The
    // counters thus follow the unlock order, not the enum values.
    const auto order = SpriteManager::defaultProgression();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Even entries go left and odd ones right, and i / 2 drops the remainder to give the row.
        // Entry 5 is in row 2 on the right, at x 215 and y 330 - 490 = -160.
        const float x = i % 2 == 0 ? -215.0f : 215.0f;
        const float y = 330.0f - 245.0f * static_cast<float>(i / 2);
        collection.coinCounterList.push_back(&buildCounter(panel, order[i], {x, y}));
    }
    collection.symbolCollectionButton = &textButton(panel, "symbolCollectionButton", {0.0f, -562.0f}, {480.0f, 96.0f},
                                                    "Symbol collection");
    modals.addPanel(panel);
    game.coinCollectionModal = &collection;
    // Popups over the panel: closing one shows the panel again.
    collection.cryptoRewardModal = &buildRewardModal(modals);
    collection.cryptoRewardModal->rewardSound = game.rewardAudioSource;
    collection.symbolCollection = &buildSymbolCollection(modals);
}

} // namespace glim
