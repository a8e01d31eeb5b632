/*
 * Draws one currency's counter from the save. UpdateData stores the currency, then sets the dot,
 * picture, amount and lock tint, and ends with the stars either hidden or shown and coloured by
 * updateStars. Refresh repeats this for the stored type, which is how a changed save reaches the
 * counter.
 */
#include "progression/CoinCounter.h"

#include "common/Format.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "progression/StarRewards.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"

namespace glim {

namespace {
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGrey{40.0f / 255.0f, 40.0f / 255.0f, 40.0f / 255.0f, 1.0f};
constexpr Color kDark{44.0f / 255.0f, 44.0f / 255.0f, 44.0f / 255.0f, 1.0f};

void tint(Image* image, Color color) {
    if (image) image->setColor(color);
}
} // namespace

void CoinCounter::start() {
    // One listener for the life of the counter: a tap always tells its current currency.
    if (button) button->onClick.addListener([this] { OnClick.invoke(type); });
}

void CoinCounter::UpdateData(eCryptoCurrency coinType) {
    const CryptoData* record = Constants::findCrypto(coinType);
    type = coinType;
    // An unknown currency still becomes the type sent on a tap, while the picture, amount and
    // stars keep their former look.
    if (!record) return;
    const Prefs& prefs = engine().prefs();
    if (dotImage) dotImage->object().setActive(StarRewards::anyEligable(prefs, *record));
    const std::int32_t collected = prefs.getInt(PrefKeys::coinCountKey(type));
    const SpriteManager* rules = SpriteManager::Instance();
    if (rules && cryptoImage) cryptoImage->setSprite(rules->GetCryptoSprite(type));
    // Stays locked when there is no SpriteManager or its progression does not list the currency.
    bool locked = true;
    if (rules) {
        const std::int32_t opened = prefs.getInt(PrefKeys::coinProgressionIndex);
        // The saved index is the last opened entry: with 2 saved, entries 0 to 2 are open and
        // entry 3 is locked.
        for (std::size_t i = 0; i < rules->progression.size(); ++i)
            if (rules->progression[i] == type) locked = static_cast<std::int32_t>(i) > opened;
    }
    tint(frame, locked ? kGrey : kWhite);
    tint(cryptoImage, locked ? kGrey : kWhite);
    if (amount) amount->setText(formatGrouped(collected));
    if (locked) {
        hideStars();
        return;
    }
    showStars();
    updateStars(*record, collected);
}

void CoinCounter::updateStars(const CryptoData& data, std::int32_t amountOfCoins) {
    const auto rewards = StarRewards::rewardsOf(data);
    Image* stars[3] = {star1, star2, star3};
    // Each star depends on the amount alone, so collecting its reward does not darken it; reaching
    // the threshold exactly lights it.
    for (std::size_t k = 0; k < 3; ++k) tint(stars[k], amountOfCoins >= rewards[k]->threshold ? kWhite : kDark);
}

void CoinCounter::showStars() {
    for (Image* star : {star1, star2, star3})
        if (star) star->object().setActive(true);
}

void CoinCounter::hideStars() {
    for (Image* star : {star1, star2, star3})
        if (star) star->object().setActive(false);
}

bool CoinCounter::isEligableForReward(const CryptoReward& reward, std::int32_t stars) const {
    return StarRewards::isEligableForReward(engine().prefs(), reward, stars, type);
}

} // namespace glim
