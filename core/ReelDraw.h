#pragma once
// The weighted draws of a reel symbol from a number in [0, 100]: the reels and the simulator
// share them.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "rules/Constants.h"

namespace glim {

// A draw over a list of symbol records, their winning ranges copied once into flat bounds.
// Every range is tested and the first one strictly holding r is picked without a branch: the
// simulator draws hundreds of millions of symbols at random, and a compare cascade mispredicts
// on nearly every one.
template <std::size_t N>
class ReelDraw {
    static_assert(N > 0 && N < 32, "one bit a record");

public:
    constexpr explicit ReelDraw(const std::array<const PositionData*, N>& records) {
        for (std::size_t i = 0; i < N; ++i) {
            from_[i] = records[i]->winningRange.x;
            to_[i] = records[i]->winningRange.y;
        }
    }

    // The index of the first record whose range holds r strictly inside, else 0. The tests are
    // gathered as bits and the lowest is taken: a compiler turns a chain of selects back into
    // branches.
    [[nodiscard]] int symbolFor(float r) const {
        std::uint32_t inside = 0;
        for (std::size_t i = 0; i < N; ++i)
            inside |= static_cast<std::uint32_t>((from_[i] < r) & (r < to_[i])) << i;
        const int first = std::countr_zero(inside | (std::uint32_t{1} << N));
        return first == static_cast<int>(N) ? 0 : first;
    }

private:
    std::array<float, N> from_{};
    std::array<float, N> to_{};
};

inline constexpr ReelDraw kPayLineDraw{Constants::drawableSymbols};
inline constexpr ReelDraw kDecorativeDraw{std::array<const PositionData*, 5>{
    &Constants::position1DataScroll, &Constants::position2DataScroll, &Constants::position3DataScroll,
    &Constants::position4DataScroll, &Constants::position5DataScroll}};

// The pay-line draw over the five drawable symbols. A value on a range boundary (0, 35, 55,
// 73, 80, 100) lies in no range and gives symbol 0.
[[nodiscard]] inline int payLineSymbolFor(float r) { return kPayLineDraw.symbolFor(r); }
// The decorative draw for the cells that never land on the pay line.
[[nodiscard]] inline int decorativeSymbolFor(float r) { return kDecorativeDraw.symbolFor(r); }

} // namespace glim
