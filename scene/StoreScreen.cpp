// The gold store, the piggy bank, the welcome package and the notice popup, on the modal layer.
#include <array>

#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "services/BuyCard.h"
#include "services/GoldStoreModal.h"
#include "services/NoticeModal.h"
#include "services/PiggyBankModal.h"
#include "services/WelcomePackageModal.h"

namespace glim {

namespace {

// Background tint of the offer cards; the alpha of 0.92 leaves them slightly see-through.
constexpr Color kCard{0.16f, 0.1f, 0.36f, 0.92f};

// A framed button whose text is a child object. The text box is 40 narrower and 30 lower than the
// button, so 380 by 120 leaves 340 by 90, and bestFit shrinks longer labels into it. A size of 40
// by 30 or less would leave no room for text.
Button& labelledButton(SceneObject& parent, std::string name, Vec2 at, Vec2 size, std::string label) {
    SceneObject& object = place(parent, std::move(name), at, size);
    Button& button = addButton(object, art("panel/bet", size.x, size.y));
    addText(place(object, "label", {0.0f, 0.0f}, {size.x - 40.0f, size.y - 30.0f}), std::move(label), 48.0f, kWhite)
        .bestFit = true;
    return button;
}

// The object is named "closeButton", like the one buildPanel makes. The caller picks the place; a
// centre 70 in from both edges leaves a margin of 15 around the 110 square.
Button& closeCross(SceneObject& parent, Vec2 at) {
    return addButton(place(parent, "closeButton", at, {110.0f, 110.0f}), art("button/close", 110, 110));
}

// The texts a card displays. They are not parsed here, so changing one alters only what the player
// reads.
struct Offer {
    const char* coins;
    const char* price;
};

// Builds one offer row and connects its BuyCard to the price text, the button and the shared
// notice. The card keeps the notice's address, so the notice has to outlive it.
BuyCard& buildCard(SceneObject& store, std::string name, float y, const Offer& offer, NoticeModal& notice) {
    SceneObject& card = place(store, std::move(name), {0.0f, y}, {760.0f, 250.0f});
    addImage(card, Sprite{}, kCard).setRaycastTarget(false);
    BuyCard& buy = card.addComponent<BuyCard>();
    addImage(place(card, "icon", {-290.0f, 0.0f}, {150.0f, 150.0f}), art("icon/coin", 150, 150)).setRaycastTarget(false);
    addText(place(card, "coinsText", {-40.0f, 40.0f}, {320.0f, 80.0f}), offer.coins, 54.0f, kGold).bestFit = true;
    buy.priceText = &addText(place(card, "priceText", {-40.0f, -45.0f}, {320.0f, 70.0f}), offer.price, 44.0f, kWhite);
    buy.priceText->bestFit = true;
    buy.buyButton = &labelledButton(card, "buyButton", {250.0f, 0.0f}, {220.0f, 110.0f}, "Buy");
    buy.notice = &notice;
    return buy;
}

// Title and message start empty, as one popup serves several senders. At a height of 560 the
// header ends at 110, the message covers 95 to -105 and the button -140 to -240, so a taller
// message box would run into one of them.
NoticeModal& buildNotice(ModalLayer& modals) {
    SceneObject& popup = place(modals.object(), "noticeModal", {540.0f, 1000.0f}, {860.0f, 560.0f});
    NoticeModal& notice = popup.addComponent<NoticeModal>();
    notice.titleText = &addPopupFrame(popup, "titleText", "", 56.0f);
    notice.messageText = &addText(place(popup, "messageText", {0.0f, -5.0f}, {760.0f, 200.0f}), "", 38.0f, kWhite);
    notice.closeButton = &labelledButton(popup, "closeButton", {0.0f, -190.0f}, {260.0f, 100.0f}, "OK");
    popup.setActive(false);
    return notice;
}

void buildGoldStore(ModalLayer& modals, SlotMachine& game, NoticeModal& notice) {
    SceneObject& store = buildPanel(modals.object(), "goldStoreModal", "Gold Store", nullptr);
    // The cross and the button below both leave through closeStore.
    store.child("closeButton")->getComponent<Button>()->onClick.addListener([&game] { game.closeStore(); });
    GoldStoreModal& modal = store.addComponent<GoldStoreModal>();
    constexpr std::array<Offer, 3> offers{{{"100,000 coins", "$0.99"}, {"600,000 coins", "$4.99"},
                                            {"1,500,000 coins", "$9.99"}}};
    // The cards are 250 high and 280 apart, which leaves gaps of 30. The first one's top is at
    // 455, under the header's lower edge at 480, and the last ends at -355, above the button that
    // starts at -440.
    modal.gold1Card = &buildCard(store, "gold1Card", 330.0f, offers[0], notice);
    modal.gold2Card = &buildCard(store, "gold2Card", 50.0f, offers[1], notice);
    modal.gold3Card = &buildCard(store, "gold3Card", -230.0f, offers[2], notice);
    modal.noThanksButton = &labelledButton(store, "noThanksButton", {0.0f, -500.0f}, {380.0f, 120.0f}, "No thanks");
    // The layer gets the same closing call as the cross, so a close that comes from the layer also
    // goes through the game instead of just hiding the panel.
    modals.addPanel(store, [&game] { game.closeStore(); });
    game.goldStoreModal = &modal;
}

// Unlike the store, this popup puts its own frame together and is not registered with addPanel; it
// is only created under the layer's object and hidden. The game reaches it through piggyBankModal.
void buildPiggyBank(ModalLayer& modals, SlotMachine& game, NoticeModal& notice) {
    SceneObject& popup = place(modals.object(), "piggyBankModal", {540.0f, 1000.0f}, {860.0f, 900.0f});
    addPopupFrame(popup, "title", "Piggy Bank");
    PiggyBankModal& piggy = popup.addComponent<PiggyBankModal>();
    // The popup's half size is 430 by 450, so the cross sits 70 in from the right and the top.
    piggy.closeIcon = &closeCross(popup, {360.0f, 380.0f});
    addImage(place(popup, "icon", {0.0f, 170.0f}, {200.0f, 200.0f}), art("button/piggy", 240, 240)).setRaycastTarget(false);
    addText(place(popup, "text", {0.0f, -20.0f}, {740.0f, 80.0f}), "Break it for", 44.0f, kWhite);
    // Empty until an amount is written to it; bestFit lets a long number shrink from 90 to stay
    // within 700.
    piggy.breakAmountText = &addText(place(popup, "breakAmountText", {0.0f, -120.0f}, {700.0f, 110.0f}), "", 90.0f, kGold);
    piggy.breakAmountText->bestFit = true;
    addText(place(popup, "coinsText", {0.0f, -210.0f}, {700.0f, 60.0f}), "coins", 44.0f, kWhite);
    piggy.breakButton = &labelledButton(popup, "breakButton", {0.0f, -340.0f}, {380.0f, 120.0f}, "Break it");
    piggy.notice = &notice;
    popup.setActive(false);
    game.piggyBankModal = &piggy;
}

// Follows the piggy bank's pattern: frame, modal component, controls, then hidden. The price is
// the buy button's label, so there is no separate price text.
void buildWelcomePackage(ModalLayer& modals, SlotMachine& game, NoticeModal& notice) {
    SceneObject& popup = place(modals.object(), "welcomePackageModal", {540.0f, 1000.0f}, {880.0f, 940.0f});
    addPopupFrame(popup, "title", "Welcome Package");
    WelcomePackageModal& offer = popup.addComponent<WelcomePackageModal>();
    offer.closeButton = &closeCross(popup, {370.0f, 400.0f});
    addImage(place(popup, "icon", {0.0f, 190.0f}, {200.0f, 200.0f}), art("icon/coin", 220, 220)).setRaycastTarget(false);
    // The package's contents are fixed text here and have to be edited by hand if what it grants
    // changes.
    addText(place(popup, "text", {0.0f, 0.0f}, {760.0f, 140.0f}), "1,000,000 coins and 500 mana\nfor new players", 44.0f,
            kWhite);
    offer.timeLeftText = &addText(place(popup, "timeLeftText", {0.0f, -150.0f}, {760.0f, 70.0f}), "", 40.0f, kMint);
    offer.timeLeftText->bestFit = true;
    offer.buyButton = &labelledButton(popup, "buyButton", {0.0f, -320.0f}, {380.0f, 120.0f}, "$2.99");
    offer.notice = &notice;
    popup.setActive(false);
    game.welcomePackageModal = &offer;
}

} // namespace

void buildStoreScreens(ModalLayer& modals, SlotMachine& game) {
    // The notice is made first but opens last, so it covers whatever told it to open.
    NoticeModal& notice = buildNotice(modals);
    // All three builders take the same notice by reference, which is why it has to exist before
    // them. Each of them also sets its own modal pointer in the game.
    buildGoldStore(modals, game, notice);
    buildPiggyBank(modals, game, notice);
    buildWelcomePackage(modals, game, notice);
    game.noticeModal = &notice;
}

} // namespace glim
