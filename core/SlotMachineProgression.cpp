// The controller's handlers of the crypto map and the collection.
#include "core/SlotMachine.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "progression/CoinCollectionButton.h"
#include "progression/CoinProgressionModal.h"
#include "rules/SpriteManager.h"

namespace glim {

void SlotMachine::updateCryptoImage() {
    if (cryptoImage) cryptoImage->setSprite(SpriteManager::Instance()->GetCurrentCryptoSprite());
}

// The collection summary comes with the star rewards.
void SlotMachine::updateCoinCollection() {}

// Opens the map with the pointing hand on row index.
void SlotMachine::showProgressionModalAndInstruct(int index) {
    if (!coinProgressionModal) return;
    coinProgressionModal->object().setActive(true);
    coinProgressionModal->Refresh(index);
}

void SlotMachine::toggleCryptoMapModal() {
    if (!coinProgressionModal) return;
    SceneObject& map = coinProgressionModal->object();
    if (map.activeSelf()) {
        map.setActive(false);
        return;
    }
    coinProgressionModal->Refresh(-1);
    map.setActive(true);
}

// Opening the next currency comes with the crypto map.
void SlotMachine::handleLock(eCryptoCurrency /*type*/) {}

// Switching the played currency comes with the crypto map.
void SlotMachine::handleSwitchCrypto(eCryptoCurrency /*newCurrent*/) {}

// Closing the panel refreshes the screen, since collecting star rewards changes the mana.
void SlotMachine::toggleCoinCollectionModal() {
    if (!coinCollectionModal) return;
    SceneObject& panel = coinCollectionModal->object();
    if (panel.activeSelf()) {
        updateData();
        panel.setActive(false);
        return;
    }
    coinCollectionModal->Refresh();
    panel.setActive(true);
}

} // namespace glim
