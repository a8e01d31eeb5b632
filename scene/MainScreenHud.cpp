// The counters along the top, the labels around the reels, the bet controls and the spin
// button.
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneAnimations.h"
#include "scene/SceneArt.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "widgets/CoinScript.h"
#include "widgets/KeyboardShortcuts.h"
#include "widgets/Liner.h"
#include "widgets/NoticeLine.h"
#include "widgets/PayTable.h"
#include "widgets/PressAbleButton.h"
#include "widgets/SpinCounter.h"

namespace glim {

void buildHud(SceneObject& root, SlotMachine& game) {
    // The coin balance: a line with a tooltip, counting up to the balance after each win.
    SceneObject& gold = place(root, "goldLine", {390.0f, 1820.0f}, {440.0f, 100.0f});
    addImage(gold, art("panel/line", 440, 100));
    Liner& liner = gold.addComponent<Liner>();
    liner.button = &gold.addComponent<Button>();
    addImage(place(gold, "icon", {-185.0f, 0.0f}, {90.0f, 90.0f}), art("icon/coin", 90, 90)).setRaycastTarget(false);
    SceneObject& balance = place(gold, "coinScript", {25.0f, 0.0f}, {330.0f, 80.0f});
    liner.label = &addText(balance, "0", 56.0f, kGold);
    liner.label->bestFit = true;
    CoinScript& coins = balance.addComponent<CoinScript>();
    coins.coinsText = liner.label;
    SceneObject& tooltip = place(gold, "tooltip", {0.0f, -110.0f}, {440.0f, 90.0f});
    addImage(tooltip, art("panel/tooltip", 440, 90));
    liner.tooltipText = &addText(place(tooltip, "tooltipText", {0.0f, 0.0f}, {420.0f, 80.0f}),
                                 "Coins unlock new currencies", 34.0f, kWhite);
    liner.tooltip = &tooltip;
    tooltip.setActive(false);
    game.goldLine = &liner;
    game.coinScript = &coins;

    // The mana bar: current/maximum and a floating "+n" while it fills.
    SceneObject& mana = place(root, "spinCounter", {830.0f, 1820.0f}, {400.0f, 90.0f});
    addImage(mana, art("panel/manaBar", 400, 90)).setRaycastTarget(false);
    SpinCounter& counter = mana.addComponent<SpinCounter>();
    counter.slider = &mana.addComponent<Slider>();
    counter.slider->fillSprite = art("panel/manaFill", 400, 90);
    addImage(place(mana, "icon", {-180.0f, 0.0f}, {90.0f, 90.0f}), art("icon/mana", 90, 90)).setRaycastTarget(false);
    counter.sliderText = &addText(place(mana, "sliderText", {15.0f, 0.0f}, {300.0f, 70.0f}), "0/100", 48.0f, kWhite);
    counter.sliderText->bestFit = true;
    SceneObject& plus = place(mana, "plusText", {0.0f, -85.0f}, {200.0f, 70.0f});
    counter.plusText = &addText(plus, "", 52.0f, kMint);
    counter.plusText->bestFit = true;
    plus.setActive(false);
    addManaStates(mana.addComponent<Animator>());
    game.spinCounter = &counter;

    SceneObject& crypto = place(root, "cryptoImage", {540.0f, 1630.0f}, {170.0f, 170.0f});
    game.cryptoImage = &addImage(crypto, currencyArt(0));
    game.cryptoImage->setRaycastTarget(false);
    // What the currency played has gathered towards the next unlock, and a crypto win flying in.
    // On a line of its own between the two others, with room either side, so the background's
    // sparkles never read as marks between its digits.
    SceneObject& count = place(root, "cryptoCountLine", {540.0f, 1482.0f}, {380.0f, 76.0f});
    addImage(count, art("panel/line", 380, 76)).setRaycastTarget(false);
    game.cryptoCountText = &addText(place(count, "cryptoCountText", {0.0f, 0.0f}, {340.0f, 56.0f}), "", 40.0f, kMint);
    game.cryptoCountText->bestFit = true;
    // The longest ("Dogecoin 999,999 / 9,360") takes a size smaller than the rest of the line.
    game.cryptoCountText->minFontSize = 24.0f;
    // On a dark pill, so it stands over the reel symbols it flies off.
    SceneObject& cryptoWon = place(root, "cryptoWonText", {540.0f, 1630.0f}, {360.0f, 100.0f});
    addImage(cryptoWon, art("panel/tooltip", 360, 100)).setRaycastTarget(false);
    game.cryptoWonText = &addText(cryptoWon, "", 72.0f, kMint);
    game.cryptoWonText->bold = true;
    game.cryptoWonText->bestFit = true;
    addCryptoWonStates(cryptoWon.addComponent<Animator>(), 360.0f);
    cryptoWon.setActive(false);
    // The return: coins won per coin bet, on a line that names it.
    SceneObject& ret = place(root, "returnLine", {180.0f, 1482.0f}, {300.0f, 76.0f});
    addImage(ret, art("panel/line", 300, 76)).setRaycastTarget(false);
    Text& caption = addText(place(ret, "caption", {-84.0f, 0.0f}, {112.0f, 50.0f}), "Return", 32.0f, kWhite);
    caption.bestFit = true;
    caption.minFontSize = kHudMinFontSize;
    SceneObject& percentage = place(ret, "winningPercentageText", {56.0f, 0.0f}, {164.0f, 56.0f});
    game.winningPercentageText = &addText(percentage, "0%", 40.0f, kGold);
    game.winningPercentageText->bestFit = true;
    game.winningPercentageText->minFontSize = kHudMinFontSize;
    SceneObject& winnings = place(root, "winnings", {540.0f, 800.0f}, {900.0f, 120.0f});
    game.winnings = &addText(winnings, "", 96.0f, kGold);
    game.winnings->bold = true;
    game.winnings->bestFit = true;
}

void buildBetControls(SceneObject& root, SlotMachine& game) {
    SceneObject& bet = place(root, "multiplierText", {540.0f, 640.0f}, {260.0f, 100.0f});
    addImage(bet, art("panel/bet", 260, 100)).setRaycastTarget(false);
    game.multiplierText = &addText(bet, "X1", 64.0f, kWhite);
    game.multiplierText->bold = true;
    game.multiplierText->bestFit = true;
    Button& lower = addButton(place(root, "decreaseMultiplierButton", {330.0f, 640.0f}, {120.0f, 120.0f}),
                              art("button/betDown", 120, 120));
    lower.onClick.addListener([&game] { game.DecreaseMultiplier(); });
    game.decreaseMultiplierButton = &lower;
    Button& raise = addButton(place(root, "increaseMultiplierButton", {750.0f, 640.0f}, {120.0f, 120.0f}),
                              art("button/betUp", 120, 120));
    raise.onClick.addListener([&game] { game.IncreaseMultiplier(); });
    game.increaseMultiplierButton = &raise;
    game.maxBetButton = &addButton(place(root, "maxBetButton", {910.0f, 440.0f}, {200.0f, 130.0f}),
                                   art("button/maxBet", 200, 130));
    game.maxBetButton->onClick.addListener([&game] { game.MaxBetClicked(); });

    SceneObject& spin = place(root, "spinButton", {540.0f, 440.0f}, {440.0f, 210.0f});
    addImage(spin, art("button/spin", 440, 210));
    Animator& look = spin.addComponent<Animator>();
    addSpinButtonStates(look);
    PressAbleButton& button = spin.addComponent<PressAbleButton>();
    game.spinButton = &button;
}

void buildNoticeLine(SceneObject& root, SlotMachine& game) {
    // Along the bottom, over the menu row and its dots for its moment: clear of the buttons whose
    // presses it answers and of every panel and popup.
    SceneObject& notice = place(root, "noticeLine", {540.0f, 120.0f}, {1064.0f, 160.0f});
    addImage(notice, art("panel/line", 1064, 160)).setRaycastTarget(false);
    NoticeLine& line = notice.addComponent<NoticeLine>();
    // One size for every reason: a long one ("11,090 more coins and 2,500 more Shiba to unlock
    // Dogecoin") takes a second line inside the pill rather than shrinking to a squint.
    line.text = &addText(place(notice, "text", {0.0f, 0.0f}, {960.0f, 124.0f}), "", 40.0f, kWhite);
    addNoticeLineStates(notice.addComponent<Animator>(), NoticeLine::kShownSeconds);
    notice.setActive(false);
    game.noticeLine = &line;
}

void buildKeyboard(SceneObject& root) {
    KeyboardShortcuts& keys = root.createChild("keyboardShortcuts").addComponent<KeyboardShortcuts>();
    keys.spinButton = root.child("spinButton");
    keys.increaseBetButton = root.child("increaseMultiplierButton");
    keys.decreaseBetButton = root.child("decreaseMultiplierButton");
    keys.winBanner = root.child("winModal");
    if (SceneObject* table = root.child("payTable")) {
        keys.payTable = table->getComponent<PayTable>();
        keys.payTableCloseButton = table->child("closingButton");
    }
}

} // namespace glim
