/*
 * Maps game values to picture ids and sizes, without loading anything. The two art functions build
 * a fresh Sprite from an index, and assignRulesArt runs them over the rules service's sprite
 * fields, so the reels and the rules get the same ids from one place.
 */
#include "scene/SceneArt.h"

#include <string>

#include "rules/SpriteManager.h"

namespace glim {

namespace {
// Indexed by the eCryptoCurrency value, so the order has to follow that enum. The longest names
// have 8 letters, which with "crypto/" makes exactly the 15 characters an id may have.
constexpr const char* kCurrencyNames[8] = {"bitcoin", "etherium", "dogecoin", "moreno",
                                           "tether",  "cardano",  "litecoin", "shiba"};
}

Sprite symbolArt(int symbolIndex) {
    // Indices count from 0 but the files from 1: index 15 gives "reel/symbol16".
    return Sprite{"reel/symbol" + std::to_string(symbolIndex + 1), kSymbolSize, kSymbolSize};
}

Sprite currencyArt(int currencyValue) {
    // A value outside 0 to 7 falls back to entry 2, the dogecoin picture, instead of reading past
    // the table.
    const int index = currencyValue >= 0 && currencyValue < 8 ? currencyValue : 2;
    return Sprite{std::string("crypto/") + kCurrencyNames[index], 160.0f, 160.0f};
}

void assignRulesArt(SpriteManager& rules) {
    rules.currencySprite = Sprite{"icon/coin", 120.0f, 120.0f};
    rules.trophySprite1 = Sprite{"trophy/gold", 160.0f, 160.0f};
    rules.trophySprite2 = Sprite{"trophy/silver", 160.0f, 160.0f};
    rules.trophySprite3 = Sprite{"trophy/bronze", 160.0f, 160.0f};
    Sprite* symbols[16] = {&rules.position1,  &rules.position2,  &rules.position3,  &rules.position4,
                           &rules.position5,  &rules.position6,  &rules.position7,  &rules.position8,
                           &rules.position9,  &rules.position10, &rules.position11, &rules.position12,
                           &rules.position13, &rules.position14, &rules.position15, &rules.position16};
    // The pointers stand in position order, so position1 takes symbolArt(0) and position16 takes
    // symbolArt(15).
    for (int i = 0; i < 16; ++i) *symbols[i] = symbolArt(i);
    rules.bitcoinSymbolSprite = currencyArt(static_cast<int>(eCryptoCurrency::Bitcoin));
    rules.etheriumSymbolSprite = currencyArt(static_cast<int>(eCryptoCurrency::Etherium));
    rules.dogecoinSymbolSprite = currencyArt(static_cast<int>(eCryptoCurrency::Dogecoin));
    rules.morenoSymbolSprite = currencyArt(static_cast<int>(eCryptoCurrency::Moreno));
    rules.tetherSymbolSprite = currencyArt(static_cast<int>(eCryptoCurrency::Tether));
    rules.cardanoSymbolSprite = currencyArt(static_cast<int>(eCryptoCurrency::Cardano));
    rules.litecoinSymbolSprite = currencyArt(static_cast<int>(eCryptoCurrency::Litecoin));
    rules.shibaSymbolSprite = currencyArt(static_cast<int>(eCryptoCurrency::Shiba));
}

} // namespace glim
