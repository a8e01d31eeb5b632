/*
 * Copies the stored best win from the prefs to the screen, holding no figures of its own. Each
 * call rereads the symbol, count and winnings, so the prefs must be written before UpdateData
 * runs.
 */
#include "widgets/TrophyLiner.h"

#include "common/Format.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "widgets/Liner.h"

namespace glim {

void TrophyLiner::UpdateData() {
    const Prefs& prefs = engine().prefs();
    const auto symbol = static_cast<eSexPosition>(prefs.getInt(PrefKeys::bestCoinWinningsCoin));
    const std::int32_t count = prefs.getInt(PrefKeys::bestCoinNumber);
    GroupedText room;
    // The result is a view, not a string, so room stays in scope until both labels are written.
    const std::string_view best = writeGrouped(prefs.getInt(PrefKeys::bestCoinWinnings), room);
    if (Liner* liner = liner_.of(&object()); liner && liner->label) liner->label->setText(best);
    if (winningsText) winningsText->setText(best);
    const SpriteManager* rules = SpriteManager::Instance();
    Image* images[3] = {coinImage1, coinImage2, coinImage3};
    for (std::int32_t k = 1; k <= 3; ++k) {
        Image* image = images[k - 1];
        if (!image) continue;
        // The rules' own art, which lasts as long as the scene.
        if (rules) image->showLasting(rules->GetSexPositionSprite(symbol));
        // A count of 2 shows images 1 and 2; a count of 0 hides all three.
        image->object().setActive(count >= k);
    }
}

} // namespace glim
