#pragma once
// The art set the screen uses: sprite ids name files of assets/art without the extension, with
// the pixel size of their rectangle. Ids stay within 15 characters, so changing a reel cell's
// picture, which a spin does sixty times, allocates nothing.
#include "platform/Sprite.h"

namespace glim {

class SpriteManager;

// Reel symbols are square; the reel geometry is measured from this height.
inline constexpr float kSymbolSize = 220.0f;

[[nodiscard]] Sprite symbolArt(int symbolIndex);     // 0 .. 15, Position1 .. Position16
[[nodiscard]] Sprite currencyArt(int currencyValue); // an eCryptoCurrency value
// Gives the rules service every picture it hands out.
void assignRulesArt(SpriteManager& rules);

} // namespace glim
