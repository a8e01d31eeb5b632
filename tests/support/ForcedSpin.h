#pragma once
// A paid spin forced onto a pay line the test chooses, as the developer panel's forced spin is.
#include <array>

#include "support/GameHarness.h"

namespace glim::testing {

using PayLine = std::array<int, 3>;

// Starts the spin; the reels are still turning when it returns.
void startLine(GameHarness& game, PayLine line);
// Starts the spin and plays on until the reels have stopped.
void spinLine(GameHarness& game, PayLine line);
// Spins and plays on until the win presentation has played, a banner tapped away, so what the
// spin brought is shown.
void spinLinePresented(GameHarness& game, PayLine line);

} // namespace glim::testing
