#pragma once
// The weighted draws of a reel symbol from a number in [0, 100]: the reels and the simulator
// share them.
namespace glim {

// The pay-line draw over the five drawable symbols. A value on a range boundary (0, 35, 55,
// 73, 80, 100) lies in no range and gives symbol 0.
[[nodiscard]] int payLineSymbolFor(float r);
// The decorative draw for the cells that never land on the pay line.
[[nodiscard]] int decorativeSymbolFor(float r);

} // namespace glim
