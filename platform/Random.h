#pragma once
// Random numbers as the game asks for them: a float in a closed range and an integer in a
// half-open range.
#include <bit>
#include <cstdint>
#include <deque>

namespace glim {

class Random {
public:
    virtual ~Random() = default;
    // A float in [minInclusive, maxInclusive].
    virtual float range(float minInclusive, float maxInclusive) = 0;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int range(int minInclusive, int maxExclusive) = 0;
};

// xoshiro128** seeded through splitmix64: fast, small, and the same sequence on every machine
// for a given seed, which seeded simulator runs rely on.
//
// Final, with the float draw in the header: the simulator's loop holds a SeededRandom and draws
// from it hundreds of millions of times, so those calls go straight to the code and inline.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed = 0x9E3779B97F4A7C15ull);
    float range(float minInclusive, float maxInclusive) override {
        return minInclusive + (maxInclusive - minInclusive) * nextUnitClosed();
    }
    int range(int minInclusive, int maxExclusive) override;

    std::uint32_t nextU32() {
        const std::uint32_t result = std::rotl(state_[1] * 5, 7) * 9;
        const std::uint32_t t = state_[1] << 9;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = std::rotl(state_[3], 11);
        return result;
    }
    // A float in [0, 1], both ends reachable: 24 bits over 2^24 - 1 steps, like a closed-range
    // engine draw.
    float nextUnitClosed() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f); }

    // The same generator as four plain numbers, for a loop that draws many in a row: held in a
    // local, the state stays in registers, where the member array is stored back after every
    // draw. Take it, draw, and put it back; the draws are the generator's own, in order.
    struct Stream {
        std::uint32_t s0, s1, s2, s3;
        std::uint32_t nextU32() {
            const std::uint32_t result = std::rotl(s1 * 5, 7) * 9;
            const std::uint32_t t = s1 << 9;
            s2 ^= s0;
            s3 ^= s1;
            s1 ^= s2;
            s0 ^= s3;
            s2 ^= t;
            s3 = std::rotl(s3, 11);
            return result;
        }
        float range(float minInclusive, float maxInclusive) {
            return minInclusive + (maxInclusive - minInclusive) *
                                      (static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f));
        }
    };
    [[nodiscard]] Stream stream() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    void resume(const Stream& from) {
        state_[0] = from.s0;
        state_[1] = from.s1;
        state_[2] = from.s2;
        state_[3] = from.s3;
    }

private:
    std::uint32_t state_[4] = {};
};

// Plays back queued values, for tests that need exact draws; falls back to a seeded source
// when the queue runs dry so a test is never stuck.
class ScriptedRandom : public Random {
public:
    void pushFloat(float value) { floats_.push_back(value); }
    void pushInt(int value) { ints_.push_back(value); }
    [[nodiscard]] std::size_t pendingFloats() const { return floats_.size(); }
    [[nodiscard]] std::size_t pendingInts() const { return ints_.size(); }

    float range(float minInclusive, float maxInclusive) override;
    int range(int minInclusive, int maxExclusive) override;

private:
    std::deque<float> floats_;
    std::deque<int> ints_;
    SeededRandom fallback_{1};
};

} // namespace glim
