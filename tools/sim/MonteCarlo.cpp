/*
 * Samples random spins on several threads and sets their averages beside the exact figures.
 * runMonteCarlo has its threads claim chunk indexes from a shared counter, and each chunk's sums
 * go into a slot of their own. Once the threads are joined, the slots are added up and
 * summarizeRun turns the totals into estimates.
 */
#include "tools/sim/MonteCarlo.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace glim::sim {

namespace {

// Each step can be undone (a shifted xor, a product with an odd constant), so different inputs
// give different outputs and no two chunks of a run share a seed.
std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Mean and 95 % half-width from a sum and a sum of squares over n samples, beside the exact
// mean and spread.
Estimate estimate(double sum, double sumOfSquares, double n, double exact, double exactStdDev) {
    Estimate e;
    e.mean = sum / n;
    // Samples 0 and 4 give sum 4, squares 16 and mean 2, so the variance is (16 - 8) / 1 = 8 and
    // the half-width 1.96 * sqrt(8 / 2) = 3.92. Rounding can take the difference just below zero,
    // where the square root would give NaN, hence the floor.
    const double sampleVariance = std::max(0.0, (sumOfSquares - sum * e.mean) / (n - 1.0));
    e.halfWidth = 1.96 * std::sqrt(sampleVariance / n);
    e.exact = exact;
    e.exactStandardError = exactStdDev / std::sqrt(n);
    return e;
}

} // namespace

void summarizeRun(MonteCarloResult& result, std::int32_t bet, double valueMultiplier) {
    const RunTotals& t = result.totals;
    const ExactFigures exact = SpinEnumeration().figures(bet, valueMultiplier);
    const auto n = static_cast<double>(t.spins);
    result.coins = estimate(static_cast<double>(t.coins), t.coinsSquared, n, exact.coins, exact.coinsStdDev);
    result.mana = estimate(static_cast<double>(t.mana), t.manaSquared, n, exact.mana, exact.manaStdDev);
    result.crypto = estimate(static_cast<double>(t.crypto), t.cryptoSquared, n, exact.crypto, exact.cryptoStdDev);
    const auto hits = static_cast<double>(t.hits);
    const double p = exact.hitFrequency;
    // A spin counts as 0 or 1, which is its own square, so the hit count serves as both sums.
    result.hitFrequency = estimate(hits, hits, n, p, std::sqrt(std::max(0.0, p * (1.0 - p))));
}

std::uint64_t chunkSeed(std::uint64_t seed, std::int64_t chunk) {
    // Hashed rather than seed + chunk: SeededRandom walks its seed by a fixed step, so
    // neighbouring plain seeds would share state words.
    return mix64(mix64(seed) ^ (static_cast<std::uint64_t>(chunk) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull));
}

MonteCarloResult runMonteCarlo(const MonteCarloOptions& options) {
    assert(options.spins >= 2 && "the interval needs at least two spins");
    assert(options.threads >= 1 && "at least one thread");
    const auto start = std::chrono::steady_clock::now();

    // Rounded up, so the last chunk may be short: 10,000,000 spins make 10 chunks, the last of
    // 562,816.
    const std::int64_t chunks = (options.spins + kChunkSpins - 1) / kChunkSpins;
    // Sized before the threads start and never resized; a slot is written only by the thread that
    // claimed its index, so no lock is needed.
    std::vector<SpinSums> partial(static_cast<std::size_t>(chunks));
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> finished{0};
    const PayLineTable pays(options.bet, options.valueMultiplier);
    auto work = [&](bool reports) {
        for (std::int64_t c = next.fetch_add(1); c < chunks; c = next.fetch_add(1)) {
            SeededRandom random(chunkSeed(options.seed, c));
            const std::int64_t count = std::min(kChunkSpins, options.spins - c * kChunkSpins);
            partial[static_cast<std::size_t>(c)] = sampleSpins(random, count, pays);
            const std::int64_t done = finished.fetch_add(1) + 1;
            // Only the calling thread reports, so the callback need not be thread-safe; the count
            // can jump when other threads finish chunks in between.
            if (reports && options.progress) options.progress(done, chunks);
        }
    };
    const auto threads = static_cast<std::int64_t>(std::min<std::int64_t>(options.threads, chunks));
    std::vector<std::thread> pool;
    for (std::int64_t i = 1; i < threads; ++i) pool.emplace_back(work, false);
    work(true);
    for (std::thread& thread : pool) thread.join();
    // The last chunk may have ended on a thread that does not report, so the full count is told
    // here, perhaps a second time.
    if (options.progress) options.progress(chunks, chunks);

    // Integers first, then doubles added in chunk order: the same bits whatever the threads.
    MonteCarloResult result;
    RunTotals& t = result.totals;
    for (const SpinSums& p : partial) {
        t.spins += p.spins;
        t.coins += p.coins;
        t.mana += p.mana;
        t.crypto += p.crypto;
        t.hits += p.hits;
        t.coinsSquared += static_cast<double>(p.coinsSquared);
        t.manaSquared += static_cast<double>(p.manaSquared);
        t.cryptoSquared += static_cast<double>(p.cryptoSquared);
    }

    summarizeRun(result, options.bet, options.valueMultiplier);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

} // namespace glim::sim
