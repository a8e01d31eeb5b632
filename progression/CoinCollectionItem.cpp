/*
 * Shows one symbol's picture and its saved count, reading both again on each Init.
 */
#include "progression/CoinCollectionItem.h"

#include "common/Format.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"

namespace glim {

void CoinCollectionItem::Init() {
    Image* image = object().getComponent<Image>();
    if (image && SpriteManager::Instance()) image->setSprite(SpriteManager::Instance()->GetSexPositionSprite(position));
    const std::int32_t count = engine().prefs().getInt(PrefKeys::numberOfCoinsKey(position));
    if (coinName) coinName->setText("x" + formatGrouped(count));
    if (image) {
        Color colour = image->color();
        // Only the alpha is replaced, so the image keeps its tint: a count of 0 gives 0.6, a count
        // of 3 gives 1.
        colour.a = count != 0 ? 1.0f : 0.6f;
        image->setColor(colour);
    }
}

} // namespace glim
