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

std::string TrophyLiner::getBestReward() const {
    return formatGrouped(engine().prefs().getInt(PrefKeys::bestCoinWinnings));
}

void TrophyLiner::UpdateData() {
    const Prefs& prefs = engine().prefs();
    const auto symbol = static_cast<eSexPosition>(prefs.getInt(PrefKeys::bestCoinWinningsCoin));
    const std::int32_t count = prefs.getInt(PrefKeys::bestCoinNumber);
    const std::string best = getBestReward();
    if (Liner* liner = object().getComponent<Liner>(); liner && liner->label) liner->label->setText(best);
    if (winningsText) winningsText->setText(best);
    Image* images[3] = {coinImage1, coinImage2, coinImage3};
    for (std::int32_t k = 1; k <= 3; ++k) {
        Image* image = images[k - 1];
        if (!image) continue;
        if (SpriteManager::Instance()) image->setSprite(SpriteManager::Instance()->GetSexPositionSprite(symbol));
        image->object().setActive(count >= k);
    }
}

} // namespace glim
