// The checksum of the kept first-frame art: a screenful of pixels (about 5 MB) is checked on
// every start that reads them, so it must cost about a millisecond, not tens.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "backends/sdl/WordHash.h"

namespace {

void BM_WordHashFirstFrameArt(benchmark::State& state) {
    std::vector<std::byte> pixels(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::byte>(i * 131 + (i >> 9));
    for (auto _ : state) benchmark::DoNotOptimize(glim::wordHash(pixels));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WordHashFirstFrameArt)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

} // namespace
