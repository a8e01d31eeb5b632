#include "platform/Random.h"

namespace glim {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    std::uint64_t s = seed;
    for (int i = 0; i < 4; i += 2) {
        const std::uint64_t v = splitmix64(s);
        state_[i] = static_cast<std::uint32_t>(v);
        state_[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint32_t SeededRandom::nextU32() {
    const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

float SeededRandom::nextUnitClosed() {
    // 24 bits over 2^24 - 1 steps so both 0 and 1 come out, like a closed-range engine draw.
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
}

float SeededRandom::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * nextUnitClosed();
}

int SeededRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>((nextU32() * span) >> 32));
}

float ScriptedRandom::range(float minInclusive, float maxInclusive) {
    if (floats_.empty()) return fallback_.range(minInclusive, maxInclusive);
    const float value = floats_.front();
    floats_.pop_front();
    return value;
}

int ScriptedRandom::range(int minInclusive, int maxExclusive) {
    if (ints_.empty()) return fallback_.range(minInclusive, maxExclusive);
    const int value = ints_.front();
    ints_.pop_front();
    return value;
}

} // namespace glim
