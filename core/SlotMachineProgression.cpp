// The controller's handlers of the crypto map and the collection.
#include "core/SlotMachine.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "rules/SpriteManager.h"

namespace glim {

void SlotMachine::updateCryptoImage() {
    if (cryptoImage) cryptoImage->setSprite(SpriteManager::Instance()->GetCurrentCryptoSprite());
}

// The collection summary comes with the star rewards.
void SlotMachine::updateCoinCollection() {}

// Until the map's rows exist, guiding the player means opening the map.
void SlotMachine::showProgressionModalAndInstruct(int /*index*/) {
    if (coinProgressionModal) coinProgressionModal->object().setActive(true);
}

} // namespace glim
