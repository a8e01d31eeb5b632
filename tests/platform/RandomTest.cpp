/*
 * Holds the seeded and the scripted random source to what the game may rely on. The seeded one
 * repeats a fixed sequence for a seed, can lend its place in that sequence to a stream and take it
 * back, and draws integers below the upper bound but floats up to and including it. The scripted
 * one hands out queued values first, integers and floats from separate queues, then falls back to
 * values inside the asked range.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <array>
#include <climits>

#include "platform/Random.h"

namespace glim {
namespace {

using ::testing::ElementsAre;

TEST(SeededRandom, GivesTheSameSequenceForASeedOnEveryMachine) {
    // xoshiro128** after splitmix64 seeding, worked out independently of this code.
    SeededRandom random(42);
    EXPECT_THAT((std::array{random.nextU32(), random.nextU32(), random.nextU32(), random.nextU32()}),
                ElementsAre(0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u));
}

TEST(SeededRandom, RepeatsWithTheSameSeedAndDiffersWithAnother) {
    SeededRandom a(7);
    SeededRandom b(7);
    SeededRandom c(8);
    int differences = 0;
    // Each pass makes the same two calls, in the same order, on all three generators, since what a
    // draw gives depends on the draws made before it.
    for (int i = 0; i < 100; ++i) {
        const float fa = a.range(0.0f, 1.0f);
        EXPECT_EQ(fa, b.range(0.0f, 1.0f));
        if (fa != c.range(0.0f, 1.0f)) ++differences;
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
        (void)c.range(0, 1000);
    }
    EXPECT_GT(differences, 90);
}

// A stream taken out of the generator draws what the generator would, and the generator put
// back goes on where the stream stopped.
TEST(SeededRandom, AStreamTakenOutDrawsTheGeneratorsOwnNumbersAndHandsBack) {
    SeededRandom random(42);
    SeededRandom same(42);
    SeededRandom::Stream stream = random.stream();
    // The reference generator has to match every draw of the stream, one for one, or the
    // comparison after resume() would start from a different place.
    EXPECT_EQ(stream.nextU32(), same.nextU32());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(stream.range(0.0f, 100.0f), same.range(0.0f, 100.0f)) << "draw " << i;
    random.resume(stream);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(random.nextU32(), same.nextU32());
}

TEST(SeededRandom, IntegersFillTheHalfOpenRangeEvenly) {
    struct Case { int min; int max; };
    for (const Case c : {Case{0, 3}, Case{-3, 4}, Case{10, 11}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        SeededRandom random(3);
        std::vector<int> counts(static_cast<std::size_t>(c.max - c.min), 0);
        // Drawing 7000 times per possible value makes 7000 the expected count whatever the width:
        // [0, 3) takes 21000 draws, [-3, 4) takes 49000. The margin of 500 is over six standard
        // deviations.
        const int draws = 7000 * static_cast<int>(counts.size());
        for (int i = 0; i < draws; ++i) {
            const int v = random.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[static_cast<std::size_t>(v - c.min)];
        }
        for (int n : counts) EXPECT_NEAR(n, 7000, 500);
    }
}

TEST(SeededRandom, AnEmptyOrReversedIntegerRangeGivesItsMinimum) {
    SeededRandom random;
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
}

TEST(SeededRandom, TheWidestIntegerRangeDoesNotOverflow) {
    SeededRandom random(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, which does not fit an int, so max - min must not be worked
        // out in signed arithmetic.
        const int v = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(SeededRandom, FloatsStayInsideTheClosedRange) {
    SeededRandom random(5);
    float lowest = 100.0f;
    float highest = -100.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.range(-2.5f, 7.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.5f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -2.49f);
    EXPECT_GT(highest, 7.49f);
    EXPECT_EQ(random.range(3.0f, 3.0f), 3.0f);
    const float unit = random.nextUnitClosed();
    EXPECT_TRUE(unit >= 0.0f && unit <= 1.0f);
}

TEST(ScriptedRandom, PlaysBackEachKindInOrderThenFallsBackInRange) {
    ScriptedRandom random;
    random.pushInt(4);
    random.pushFloat(0.25f);
    random.pushInt(-1);
    EXPECT_EQ(random.pendingInts(), 2u);
    // The float comes out first although an integer was queued before it: each kind has its own
    // order.
    EXPECT_FLOAT_EQ(random.range(0.0f, 360.0f), 0.25f);
    EXPECT_EQ(random.range(0, 16), 4);
    EXPECT_EQ(random.range(0, 16), -1); // scripted values are returned as given
    EXPECT_EQ(random.pendingInts(), 0u);
    for (int i = 0; i < 100; ++i) {
        const int v = random.range(0, 16);
        EXPECT_TRUE(v >= 0 && v < 16);
        const float f = random.range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
}

} // namespace
} // namespace glim
