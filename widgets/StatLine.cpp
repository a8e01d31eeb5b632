/*
 * Fills one row from the figures its caller passes in, reading no stored data itself. Numbers go
 * straight to the text fields, while the trophy and symbol pictures are looked up through
 * SpriteManager. Each widget pointer may be null, and that part is then skipped.
 */
#include "widgets/StatLine.h"

#include <string>

#include "common/Format.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/SpriteManager.h"

namespace glim {

namespace {

void setSprite(Image* image, const Sprite& sprite) {
    if (image) image->setSprite(sprite);
}

void setShown(Image* image, bool shown) {
    if (image) image->object().setActive(shown);
}

} // namespace

void StatLine::UpdateData(eSexPosition symbolToShow, std::int32_t placement, std::int32_t winnings,
                          std::int32_t symbolWonToSet) {
    if (placementText) placementText->setText(std::to_string(placement));
    // Fetched once and tested twice, so the winnings text between the two picture steps is written
    // even without a manager.
    const SpriteManager* sprites = SpriteManager::Instance();
    if (sprites) {
        setSprite(trophyImage, sprites->GetTrophySprite(placement));
    } else {
        // The row still shows its numbers; only the art is missing.
        Log::warning("widgets", "StatLine: no SpriteManager, pictures left as they were");
    }
    if (winningsText) winningsText->setText(formatGrouped(winnings));
    if (sprites) {
        const Sprite& picture = sprites->GetSexPositionSprite(symbolToShow);
        setSprite(symbolImage1, picture);
        setSprite(symbolImage2, picture);
        setSprite(symbolImage3, picture);
    }
    // The first image always stays: a recorded win has at least one symbol.
    setShown(symbolImage2, symbolWonToSet > 1);
    // With symbolWonToSet at 2, the second image shows and this one hides; at 3 all show.
    setShown(symbolImage3, symbolWonToSet > 2);
    symbolsWon = symbolWonToSet;
}

} // namespace glim
