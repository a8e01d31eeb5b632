#pragma once
// The weighted draws of a reel symbol from a number in [0, 100]: the reels and the simulator
// share them.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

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
        for (std::size_t i = 0; i < N; ++i) {
            fromBits_[i] = firstBitsWhere([&](float r) { return from_[i] < r; });
            toBits_[i] = firstBitsWhere([&](float r) { return r >= to_[i]; });
        }
        for (std::uint32_t block = 0; block < kBlocks; ++block) {
            const std::uint32_t low = block << kBlockShift;
            const std::uint32_t high = low + (1u << kBlockShift) - 1;
            bool split = false;
            for (std::size_t i = 0; i < N; ++i)
                split = split || (low < fromBits_[i] && fromBits_[i] <= high) || (low < toBits_[i] && toBits_[i] <= high);
            blocks_[block] = split ? kSplit : static_cast<std::uint8_t>(symbolForBitsByBounds(low));
        }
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

    // The value the seeded generator's range(0, 100) makes of the 24 bits it keeps of a draw.
    [[nodiscard]] static constexpr float valueOfBits(std::uint32_t bits) {
        return 0.0f + (100.0f - 0.0f) * (static_cast<float>(bits) * (1.0f / 16777215.0f));
    }

    // symbolFor(valueOfBits(bits)) without the float: the reels draw sixty-odd symbols a spin
    // from the generator's bits. The value never falls as the bits rise, so every bound is a
    // number of bits; a table by the top twelve bits answers at once for all but the few blocks
    // a bound falls inside.
    [[nodiscard]] int symbolForBits(std::uint32_t bits) const {
        const std::uint8_t block = blocks_[bits >> kBlockShift];
        return block != kSplit ? block : symbolForBitsByBounds(bits);
    }

private:
    static constexpr std::uint32_t kBits = 24;
    static constexpr std::uint32_t kBlockShift = 12;
    static constexpr std::uint32_t kBlocks = 1u << (kBits - kBlockShift);
    static constexpr std::uint8_t kSplit = 0xFF;
    static_assert(N < kSplit, "a symbol index must not read as a split block");

    // The fewest bits whose value passes a test that, once passed, stays passed as bits rise;
    // 2^24 when none does.
    template <typename Test>
    [[nodiscard]] static constexpr std::uint32_t firstBitsWhere(Test passes) {
        std::uint32_t low = 0;
        std::uint32_t high = 1u << kBits;
        while (low < high) {
            const std::uint32_t mid = low + (high - low) / 2;
            if (passes(valueOfBits(mid))) high = mid;
            else low = mid + 1;
        }
        return low;
    }
    // symbolFor with each float compare replaced by its bound in bits.
    [[nodiscard]] constexpr int symbolForBitsByBounds(std::uint32_t bits) const {
        std::size_t candidate = 0;
        for (std::size_t i = 1; i < N; ++i) candidate += bits >= fromBits_[i] ? 1 : 0;
        return static_cast<int>(candidate) & -static_cast<int>(bits < toBits_[candidate]);
    }

    std::array<float, N> from_{};
    std::array<float, N> to_{};
    std::array<std::uint32_t, N> fromBits_{};
    std::array<std::uint32_t, N> toBits_{};
    std::array<std::uint8_t, kBlocks> blocks_{};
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
// The same two draws from the 24 bits the seeded generator keeps of a draw.
[[nodiscard]] inline int payLineSymbolForBits(std::uint32_t bits) { return kPayLineDraw.symbolForBits(bits); }
[[nodiscard]] inline int decorativeSymbolForBits(std::uint32_t bits) { return kDecorativeDraw.symbolForBits(bits); }

} // namespace glim
