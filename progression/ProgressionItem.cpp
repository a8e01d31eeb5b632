/*
 * Fills one map row from its currency's record and turns button presses into events. start binds
 * the buttons, and UpdateItem can run again and again to redraw. A row tap sends the stored
 * symbol, while an unlock reads the saved index at press time.
 */
#include "progression/ProgressionItem.h"

#include "common/Format.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"

namespace glim {

void ProgressionItem::start() {
    if (Animator* animator = object().getComponent<Animator>(); animator && animator->hasState("Instruct"))
        animator->play("Instruct");
    if (unlockButton) unlockButton->onClick.addListener([this] { handleUnlock(); });
    if (rowButton) rowButton->onClick.addListener([this] { handleCryptoClicked(); });
}

void ProgressionItem::UpdateItem(eCryptoCurrency symbolToShow, bool shouldInstruct) {
    symbol = symbolToShow;
    if (hand) hand->object().setActive(shouldInstruct);
    if (nameText) nameText->setText(toString(symbol));
    const SpriteManager* rules = SpriteManager::Instance();
    if (const CryptoData* record = Constants::findCrypto(symbol)) {
        if (coinsText) coinsText->setText(formatGrouped(record->coinsToUnlock));
        if (cryptoText) cryptoText->setText(formatGrouped(record->previousCoinsToUnlock));
    }
    if (!rules) return;
    if (progressionImage) progressionImage->setSprite(rules->GetCryptoSprite(symbol));
    // Whatever the row, this picture is the newest opened currency, the one that pays the crypto
    // part; a negative index turns into a huge value and fails the bound check.
    const auto opened = static_cast<std::size_t>(engine().prefs().getInt(PrefKeys::coinProgressionIndex));
    if (cryptoImage && opened < rules->progression.size())
        cryptoImage->setSprite(rules->GetCryptoSprite(rules->progression[opened]));
}

void ProgressionItem::handleUnlock() {
    const SpriteManager* rules = SpriteManager::Instance();
    if (!rules) return;
    // With 2 saved and 5 entries this asks for entry 3; with 4 saved, next is 5 and no request is
    // raised.
    const auto next = static_cast<std::size_t>(engine().prefs().getInt(PrefKeys::coinProgressionIndex)) + 1;
    if (next >= rules->progression.size()) return;
    OnlockRequested.invoke(rules->progression[next]);
}

void ProgressionItem::handleCryptoClicked() { OnCryptoClicked.invoke(symbol); }

} // namespace glim
