#pragma once
// glimmer-sim montecarlo: random spins drawn and paid as the game does, with a 95 % interval
// around each mean to set against the exact figures, and the pass rule of SampleCheck.h.
//
// A run is cut into fixed chunks whose random sources are seeded from (seed, chunk index);
// threads take chunks in any order and the sums are combined in chunk order, so a seed gives
// the same result with any number of threads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "tools/sim/SampleCheck.h"
#include "tools/sim/SpinEnumeration.h"
#include "tools/sim/SpinSampler.h"

namespace glim::sim {

inline constexpr std::int64_t kChunkSpins = std::int64_t{1} << 20;

struct MonteCarloOptions {
    std::int64_t spins = 10'000'000;
    unsigned threads = 1;
    std::uint64_t seed = 1;
    std::int32_t bet = Constants::baseWin;
    double valueMultiplier = ConstantsNumbers::valueMultiplieShiba;
    // Told (chunks done, chunks in all) on the calling thread now and then; may be empty.
    std::function<void(std::int64_t, std::int64_t)> progress;
};

struct Estimate {
    double mean = 0.0;
    double halfWidth = 0.0;  // 1.96 s / sqrt(N), s the sample's spread
    double exact = 0.0;
    // The exact spread over sqrt(N): how far a correct game's mean strays. The verdict measures
    // with it rather than with s, which a short run of rare big pays makes far too small.
    double exactStandardError = 0.0;
    [[nodiscard]] double low() const { return mean - halfWidth; }
    [[nodiscard]] double high() const { return mean + halfWidth; }
    // A hair of slack for rounding: the exact figure is a sum of 125 products, and an interval
    // can be a single point (every spin at Shiba is a hit; Bitcoin is never credited).
    [[nodiscard]] bool containsExact() const {
        const double slack = 1e-9 * std::max(1.0, std::fabs(exact));
        return low() - slack <= exact && exact <= high() + slack;
    }
    [[nodiscard]] double z() const { return standardErrorsOff(mean, exactStandardError, exact); }
    [[nodiscard]] bool agrees() const { return agreesWithExact(mean, exactStandardError, exact); }
};

// Integer totals of the run; the squares in double, since on long runs they can pass 2^63.
struct RunTotals {
    std::int64_t spins = 0;
    std::int64_t coins = 0;
    std::int64_t mana = 0;
    std::int64_t crypto = 0;
    std::int64_t hits = 0;
    double coinsSquared = 0.0;
    double manaSquared = 0.0;
    double cryptoSquared = 0.0;
};

struct MonteCarloResult {
    RunTotals totals;
    Estimate coins;
    Estimate mana;
    Estimate crypto;
    Estimate hitFrequency;
    double wallSeconds = 0.0;

    // Every exact figure inside its 95 % interval: shown, not the verdict.
    [[nodiscard]] bool allInside() const {
        return coins.containsExact() && mana.containsExact() && crypto.containsExact() &&
               hitFrequency.containsExact();
    }
    // The verdict: no estimate too far off its exact figure to be chance.
    [[nodiscard]] bool passes() const {
        return coins.agrees() && mana.agrees() && crypto.agrees() && hitFrequency.agrees();
    }
};

// Fills the estimates of a run from its totals, beside the exact figures of the same bet and
// currency. The whole-game run shares it.
void summarizeRun(MonteCarloResult& result, std::int32_t bet, double valueMultiplier);

// The random source of one chunk.
[[nodiscard]] std::uint64_t chunkSeed(std::uint64_t seed, std::int64_t chunk);

// Needs options.spins >= 2 and options.threads >= 1.
[[nodiscard]] MonteCarloResult runMonteCarlo(const MonteCarloOptions& options);

} // namespace glim::sim
