#pragma once
// The colours the screens share: gold titles and amounts, white text, mint for what counts down
// or was just won.
#include "platform/Vec.h"

namespace glim {

inline constexpr Color kGold{1.0f, 0.84f, 0.35f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kMint{0.55f, 1.0f, 0.85f, 1.0f};

// The smallest type of the lines along the top: a label there may shrink to fit, not below this.
inline constexpr float kHudMinFontSize = 32.0f;

} // namespace glim
