// Spins evaluated per second on one core, the Monte Carlo run's inner loop: three pay-line
// draws on the seeded source and the pay line looked up in the table of the game's own
// evaluation. The goal is 30 M spins/s; the game's payout still evaluates each line.
#include <benchmark/benchmark.h>

#include <array>

#include "core/PayLine.h"
#include "core/PayLineTable.h"
#include "core/ReelDraw.h"
#include "platform/Random.h"
#include "rules/ConstantsNumbers.h"
#include "tools/sim/SpinSampler.h"

namespace glim {
namespace {

constexpr double kShiba = ConstantsNumbers::valueMultiplieShiba;

// One spin at a time, the result kept alive.
void BM_DrawAndEvaluateSpin(benchmark::State& state) {
    SeededRandom random(1);
    const PayLineTable pays(100, kShiba);
    for (auto _ : state) {
        const PayLineResult& r = sim::sampleSpin(random, pays);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawAndEvaluateSpin);

// The simulator's loop as it runs: spins summed into a chunk's totals.
void BM_SampleSpinsIntoSums(benchmark::State& state) {
    constexpr std::int64_t kSpins = 1 << 16;
    SeededRandom random(2);
    const PayLineTable pays(100, kShiba);
    for (auto _ : state) {
        const sim::SpinSums sums = sim::sampleSpins(random, kSpins, pays);
        benchmark::DoNotOptimize(sums);
    }
    state.SetItemsProcessed(state.iterations() * kSpins);
}
BENCHMARK(BM_SampleSpinsIntoSums);

// The parts on their own: three draws, and one evaluation of a varying line as the game's
// payout does it.
void BM_ThreeReelDraws(benchmark::State& state) {
    SeededRandom random(3);
    for (auto _ : state) {
        std::array<int, 3> line{};
        for (int& s : line) s = payLineSymbolFor(random.range(0.0f, 100.0f));
        benchmark::DoNotOptimize(line);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThreeReelDraws);

void BM_EvaluatePayLine(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const std::array<int, 3> line{i % 5, (i / 5) % 5, (i / 25) % 5};
        i = (i + 1) % 125;
        const PayLineResult r = evaluatePayLine(line, 100, kShiba, sim::kDrawableRecords);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluatePayLine);

// The same varying line looked up in the table the simulator's loop pays from.
void BM_LookUpPayLine(benchmark::State& state) {
    const PayLineTable pays(100, kShiba);
    int i = 0;
    for (auto _ : state) {
        const PayLineResult& r = pays.at(i % 5, (i / 5) % 5, (i / 25) % 5);
        i = (i + 1) % 125;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookUpPayLine);

} // namespace
} // namespace glim
