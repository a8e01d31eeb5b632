#pragma once
// The inner loop of the Monte Carlo run: three reel draws and the pay line, exactly as the
// game's reels and payout do them (the pay line looked up in the evaluation's table), summed
// into integers. Header-only so the benchmark times
// the very loop the simulator runs.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/PayLine.h"
#include "core/PayLineTable.h"
#include "core/ReelDraw.h"
#include "platform/Random.h"
#include "rules/Constants.h"

namespace glim::sim {

// The controller's positionsDataList: the five drawable symbols.
inline constexpr const auto& kDrawableRecords = Constants::drawableSymbols;

// Exact integer sums over a run of spins. Squares stay far inside 64 bits for a chunk: the
// largest pay (three 3s at bet 500) is 5e5, so 2^20 spins of it square to under 3e17.
struct SpinSums {
    std::int64_t spins = 0;
    std::int64_t coins = 0;
    std::int64_t coinsSquared = 0;
    std::int64_t mana = 0;
    std::int64_t manaSquared = 0;
    std::int64_t crypto = 0;  // credited: a negative (Bitcoin) amount counts as 0
    std::int64_t cryptoSquared = 0;
    std::int64_t hits = 0;

    void add(const PayLineResult& r) {
        const std::int64_t c = r.coins;
        const std::int64_t s = r.spins;
        const std::int64_t k = r.crypto > 0 ? r.crypto : 0;
        ++spins;
        coins += c;
        coinsSquared += c * c;
        mana += s;
        manaSquared += s * s;
        crypto += k;
        cryptoSquared += k * k;
        hits += r.isWin() ? 1 : 0;
    }

    SpinSums& operator+=(const SpinSums& other) {
        spins += other.spins;
        coins += other.coins;
        coinsSquared += other.coinsSquared;
        mana += other.mana;
        manaSquared += other.manaSquared;
        crypto += other.crypto;
        cryptoSquared += other.cryptoSquared;
        hits += other.hits;
        return *this;
    }
};

// Left, middle and right drawn in that order, as the reels are built and reset: the index of
// the pay line in a PayLineTable.
inline std::size_t drawPayLine(SeededRandom& random) {
    const int left = payLineSymbolFor(random.range(0.0f, 100.0f));
    const int middle = payLineSymbolFor(random.range(0.0f, 100.0f));
    const int right = payLineSymbolFor(random.range(0.0f, 100.0f));
    return PayLineTable::lineIndex(left, middle, right);
}

// One spin, paid from the table of the run's bet and currency.
inline const PayLineResult& sampleSpin(SeededRandom& random, const PayLineTable& pays) {
    return pays.line(drawPayLine(random));
}

inline SpinSums sampleSpins(SeededRandom& random, std::int64_t count, const PayLineTable& pays) {
    // What one spin on each line adds to the sums, worked out once, so the loop only adds.
    std::array<SpinSums, PayLineTable::kLines> oneSpin{};
    for (std::size_t line = 0; line < PayLineTable::kLines; ++line) oneSpin[line].add(pays.line(line));
    SpinSums sums;
    for (std::int64_t i = 0; i < count; ++i) sums += oneSpin[drawPayLine(random)];
    return sums;
}

} // namespace glim::sim
