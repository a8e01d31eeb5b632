/*
 * Seeds the generator, scales its draws to integers, and plays back scripted values from separate
 * float and int queues that share one fallback.
 */
#include "platform/Random.h"

namespace glim {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// The two splitmix64 outputs always differ, so the four words are never all zero, a state the
// generator could not leave.
SeededRandom::SeededRandom(std::uint64_t seed) {
    std::uint64_t s = seed;
    for (int i = 0; i < 4; i += 2) {
        const std::uint64_t v = splitmix64(s);
        state_[i] = static_cast<std::uint32_t>(v);
        state_[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

int SeededRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // For -2 to 3 the span is 5: a draw of 0x80000000 gives (2^31 * 5) >> 32 = 2, so the result is
    // 0.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>((nextU32() * span) >> 32));
}

float ScriptedRandom::range(float minInclusive, float maxInclusive) {
    if (floats_.empty()) return fallback_.range(minInclusive, maxInclusive);
    const float value = floats_.front();
    floats_.pop_front();
    return value;
}

int ScriptedRandom::range(int minInclusive, int maxExclusive) {
    // A queued value comes back as it is, even outside the range asked for.
    if (ints_.empty()) return fallback_.range(minInclusive, maxExclusive);
    const int value = ints_.front();
    ints_.pop_front();
    return value;
}

} // namespace glim
