// Sums and differences of stored amounts stop at the 32-bit limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/SaturatingAdd.h"

namespace glim {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(SaturatingAdd, StopsAtTheLimitsAndIsExactInside) {
    struct Case {
        std::int32_t a;
        std::int32_t b;
        std::int32_t sum;
        std::int32_t difference;
    };
    const Case cases[] = {
        {50000, 3000, 53000, 47000},
        {kMax, 1, kMax, kMax - 1},
        {kMax - 600, 3000, kMax, kMax - 3600},
        {kMax, kMax, kMax, 0},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {kMin, kMin, kMin, 0},
        {0, kMin, kMin, kMax},  // -kMin does not exist: the difference stops at the top
        {-1, kMax, kMax - 1, kMin},
        {kMax, kMin, -1, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(saturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    static_assert(saturatingAdd(kMax, 1) == kMax);
}

} // namespace
} // namespace glim
