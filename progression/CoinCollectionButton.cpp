/*
 * Wires the panel's buttons once at start and fills its counters from the rules' progression list
 * and the saved index. A click on an opened counter loads the reward modal and then shows it;
 * closing that modal hides it and refreshes the counters. Closing the panel just raises OnClose,
 * so hiding it is left to the listeners.
 */
#include "progression/CoinCollectionButton.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "progression/CoinCollectionModal.h"
#include "progression/CoinCounter.h"
#include "progression/CryptoRewardModal.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"

namespace glim {

void CoinCollectionButton::start() {
    Refresh();
    if (cryptoRewardModal && cryptoRewardModal->closeButton)
        cryptoRewardModal->closeButton->onClick.addListener([this] { closeCryptoRewardModal(); });
    if (closeButton) closeButton->onClick.addListener([this] { handleClose(); });
    if (symbolCollectionButton) symbolCollectionButton->onClick.addListener([this] { toggleSymbolCollection(); });
    if (symbolCollection && symbolCollection->closeButton)
        symbolCollection->closeButton->onClick.addListener([this] { toggleSymbolCollection(); });
}

void CoinCollectionButton::Refresh() {
    const SpriteManager* rules = SpriteManager::Instance();
    if (!rules) return;
    const std::int32_t opened = engine().prefs().getInt(PrefKeys::coinProgressionIndex);
    // Counters and progression entries pair up by position; the shorter list ends the loop, so
    // surplus counters stay as they were.
    for (std::size_t i = 0; i < coinCounterList.size() && i < rules->progression.size(); ++i) {
        CoinCounter* counter = coinCounterList[i];
        if (!counter) continue;
        counter->UpdateData(rules->progression[i]);
        // Each refresh forwards afresh, so a counter locked last time and opened now answers.
        counter->OnClick.removeAllListeners();
        // The saved index is inclusive: at 2, counters 0, 1 and 2 get a listener and counter 3
        // stays inert.
        if (static_cast<std::int32_t>(i) <= opened)
            counter->OnClick.addListener([this](eCryptoCurrency type) { onCoinClicked(type); });
    }
}

void CoinCollectionButton::handleClose() { OnClose.invoke(); }

void CoinCollectionButton::onCoinClicked(eCryptoCurrency type) {
    if (!cryptoRewardModal) return;
    cryptoRewardModal->UpdateData(type);
    cryptoRewardModal->object().setActive(true);
}

void CoinCollectionButton::closeCryptoRewardModal() {
    if (cryptoRewardModal) cryptoRewardModal->object().setActive(false);
    Refresh();
}

// Serves both the opening button and the collection's own close button. The refresh runs while the
// panel is still inactive, so hiding it reloads nothing.
void CoinCollectionButton::toggleSymbolCollection() {
    if (!symbolCollection) return;
    SceneObject& panel = symbolCollection->object();
    if (!panel.activeSelf()) symbolCollection->Refresh();
    panel.setActive(!panel.activeSelf());
}

} // namespace glim
