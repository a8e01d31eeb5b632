#pragma once
// The weighted draws of a reel symbol from a number in [0, 100]: the reels and the simulator
// share them.
#include <array>
#include <cassert>
#include <cstddef>

#include "rules/Constants.h"

namespace glim {

// A draw over symbol records whose winning ranges follow one another upwards without
// overlapping, the bounds copied once into flat arrays. The simulator draws hundreds of
// millions of symbols at random and a compare cascade mispredicts on nearly every one, so the
// draw has no branch: it counts the lower bounds below r, which names the one range that can
// hold it, and keeps that index only if r is below the range's upper bound.
template <std::size_t N>
class ReelDraw {
public:
    constexpr explicit ReelDraw(const std::array<const PositionData*, N>& records) {
        for (std::size_t i = 0; i < N; ++i) {
            from_[i] = records[i]->winningRange.x;
            to_[i] = records[i]->winningRange.y;
        }
        assert(ordered(records) && "winning ranges must rise without overlapping");
    }

    // Each range starts at or above where the previous one ends: what the draw relies on.
    [[nodiscard]] static constexpr bool ordered(const std::array<const PositionData*, N>& records) {
        for (std::size_t i = 0; i < N; ++i) {
            const Vec2 range = records[i]->winningRange;
            if (range.x > range.y || (i + 1 < N && range.y > records[i + 1]->winningRange.x)) return false;
        }
        return true;
    }

    // The index of the record whose range holds r strictly inside, else 0.
    [[nodiscard]] int symbolFor(float r) const {
        std::size_t candidate = 0;
        for (std::size_t i = 1; i < N; ++i) candidate += from_[i] < r ? 1 : 0;
        // r at or past the candidate's upper bound (a boundary, or a gap) gives 0.
        return static_cast<int>(candidate) & -static_cast<int>(r < to_[candidate]);
    }

private:
    std::array<float, N> from_{};
    std::array<float, N> to_{};
};

// The decorative cells' shares: only their ranges and symbols are read.
inline constexpr std::array<const PositionData*, 5> kDecorativeSymbols{
    &Constants::position1DataScroll, &Constants::position2DataScroll, &Constants::position3DataScroll,
    &Constants::position4DataScroll, &Constants::position5DataScroll};

static_assert(ReelDraw<5>::ordered(Constants::drawableSymbols) && ReelDraw<5>::ordered(kDecorativeSymbols),
              "the reels' winning ranges must rise without overlapping");
inline constexpr ReelDraw kPayLineDraw{Constants::drawableSymbols};
inline constexpr ReelDraw kDecorativeDraw{kDecorativeSymbols};

// The pay-line draw over the five drawable symbols. A value on a range boundary (0, 35, 55,
// 73, 80, 100) lies in no range and gives symbol 0.
[[nodiscard]] inline int payLineSymbolFor(float r) { return kPayLineDraw.symbolFor(r); }
// The decorative draw for the cells that never land on the pay line.
[[nodiscard]] inline int decorativeSymbolFor(float r) { return kDecorativeDraw.symbolFor(r); }

} // namespace glim
