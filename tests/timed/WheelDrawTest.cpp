// The wheel's draw: the branch borders of the first draw, the second draw's picks, and every
// stopping angle landing on a slice that shows the prize drawn with it.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "timed/WheelDraw.h"

namespace glim {
namespace {

struct DrawCase {
    const char* name;
    float roll;
    float pick;  // the second draw, when the branch makes one
    int angleDraw;
    int angle;
    eRewardType reward;
};

TEST(WheelDraw, BranchesAndPicks) {
    const DrawCase cases[] = {
        {"0, first slice", 0.0f, 0.9f, 5, 5, eRewardType::Reward1},
        {"50 is still the low branch", 50.99f, 2.5f, 95, 95, eRewardType::Reward1},
        {"low branch, 3", 20.0f, 3.0f, 200, 200, eRewardType::Reward1},
        {"low branch, exactly 4", 20.0f, 4.0f, 309, 309, eRewardType::Reward1},
        {"51 is the middle branch, 0", 51.0f, 0.5f, 320, 320, eRewardType::Reward5},
        {"middle branch, 1", 70.0f, 1.5f, 174, 174, eRewardType::Reward5},
        {"middle branch, exactly 2", 80.9f, 2.0f, 39, 39, eRewardType::Reward1},
        {"92 is the good slice", 92.5f, -1.0f, 50, 50, eRewardType::Reward3},
        {"93 is the best slice", 93.0f, -1.0f, 264, 264, eRewardType::Reward4},
        {"100 is the best slice", 100.0f, -1.0f, 230, 230, eRewardType::Reward4},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random;
        random.pushFloat(c.roll);
        if (c.pick >= 0.0f) random.pushFloat(c.pick);
        random.pushInt(c.angleDraw);
        const WheelDraw draw = drawWheel(random);
        EXPECT_EQ(draw.angle, c.angle);
        EXPECT_EQ(draw.reward, c.reward);
        EXPECT_EQ(random.pendingFloats(), 0u);
        EXPECT_EQ(random.pendingInts(), 0u);
    }
}

TEST(WheelDraw, EveryStopLiesInsideASliceShowingItsPrize) {
    // Many draws through a real source: every angle is one the slice it falls in can give,
    // at least 5 degrees from a border, and that slice shows the prize drawn.
    SeededRandom random(7);
    for (int i = 0; i < 20000; ++i) {
        const WheelDraw draw = drawWheel(random);
        const int slice = sliceAtPointer(static_cast<float>(draw.angle));
        EXPECT_GE(draw.angle, firstStopOf(slice));
        EXPECT_LT(draw.angle, firstStopOf(slice) + kStopSpread);
        EXPECT_LE(draw.angle % 45, 39);
        ASSERT_EQ(kWheelSlicePrizes[static_cast<std::size_t>(slice)], draw.reward) << "angle " << draw.angle;
    }
}

TEST(WheelDraw, SliceAtPointerCountsWholeTurnsAndNegativeAngles) {
    EXPECT_EQ(sliceAtPointer(100.0f), 2);
    EXPECT_EQ(sliceAtPointer(1900.0f), 2);
    EXPECT_EQ(sliceAtPointer(-10.0f), 7);
    EXPECT_EQ(sliceAtPointer(359.9f), 7);
}

} // namespace
} // namespace glim
