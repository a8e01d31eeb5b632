#include "widgets/PayTableCard.h"

#include "common/Format.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rules/SpriteManager.h"

namespace glim {

std::string PayTableCard::FormatNumber(std::int64_t num) { return formatShortKM(num); }

void PayTableCard::SetPosition(const PositionData& data) {
    // The picture follows the played currency; the amounts are the symbol's, fixed, and are
    // written once (the table refreshes after every spin).
    const bool sameSymbol = positionData == &data;
    positionData = &data;
    if (positionImage && SpriteManager::Instance())
        positionImage->showLasting(SpriteManager::Instance()->GetSexPositionSprite(data.position));
    if (sameSymbol) return;
    if (twoWinnings) twoWinnings->setText(FormatNumber(data.rewardForWinningThree));
    if (threeWinnings) threeWinnings->setText(FormatNumber(data.rewardForWinningTwo));
}

} // namespace glim
