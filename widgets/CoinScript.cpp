#include "widgets/CoinScript.h"

#include <algorithm>

#include "common/Format.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace glim {

void CoinScript::UpdateCoins(std::int32_t coinCount) {
    destinationCoins = coinCount;
    UpdateWithoutAnimation(coinCount);
}

void CoinScript::UpdateCoinsWithAnimation(std::int32_t coinCount) {
    // In 64 bits: a balance and a shown value of opposite signs can differ by more than an int.
    const std::int64_t difference = std::int64_t{coinCount} - currentCoins;
    addition = static_cast<std::int32_t>(difference / 200);
    if (addition == 0) addition = 1;
    destinationCoins = coinCount;
    if (isCounting()) keepAwake();
}

void CoinScript::UpdateWithoutAnimation(std::int32_t coinCount) {
    currentCoins = coinCount;
    GroupedText room;
    if (coinsText) coinsText->setText(writeGrouped(coinCount, room));
}

void CoinScript::update() {
    if (!isCounting()) return;
    // A step left negative by an earlier drop would walk away from a higher end for ever.
    const std::int64_t step = addition > 0 ? addition : 1;
    const std::int64_t next = std::min<std::int64_t>(currentCoins + step, destinationCoins);
    UpdateWithoutAnimation(static_cast<std::int32_t>(next));
    if (isCounting()) keepAwake();
}

void CoinScript::keepAwake() { engine().requestWakeAt(engine().time()); }

} // namespace glim
