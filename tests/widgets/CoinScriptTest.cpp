// The coin label: jumps, frame-by-frame count-ups and what a lower balance does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "WidgetScene.h"
#include "common/Format.h"
#include "platform/Text.h"
#include "widgets/CoinScript.h"

namespace glim::test {
namespace {

// Drives a coin counter frame by frame and checks its numbers and the text it writes. SetUp puts
// the label and the counter on one object, and each test then jumps to a value or sets an end to
// count towards. From there only frames() moves the count, so an expected value follows from the
// step and the number of frames run.
class CoinScriptTest : public WidgetScene {
protected:
    void SetUp() override {
        SceneObject& object = engine.root().createChild("coinScript");
        label = &object.addComponent<Text>();
        coins = &object.addComponent<CoinScript>();
        coins->coinsText = label;
        frames(1);
    }

    Text* label = nullptr;
    CoinScript* coins = nullptr;
};

TEST_F(CoinScriptTest, UpdateCoinsJumpsAndGroupsTheDigits) {
    coins->UpdateCoins(1234567);
    EXPECT_EQ(label->text(), "1,234,567");
    EXPECT_EQ(coins->currentCoins, 1234567);
    EXPECT_EQ(coins->destinationCoins, 1234567);
    frames(3);
    EXPECT_EQ(label->text(), "1,234,567");
}

TEST_F(CoinScriptTest, CountsUpInExactStepsOnePerFrame) {
    struct Case { std::int32_t rise, step, frames; };
    // Rises of 200 or more take about 200 frames; a remainder costs one more frame.
    const Case cases[] = {{150, 1, 150}, {1000, 5, 200}, {1001, 5, 201}, {199, 1, 199}, {250000, 1250, 200}};
    // For 1001 the step is 5: frame 200 reaches 3000 and frame 201 stops at 3001, not 3005. For
    // 199, a whole-number division by 200 would give 0 and the count would never move, so the step
    // has to be 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rise);
        const std::int32_t start = 2000;
        const std::int32_t end = start + c.rise;
        coins->UpdateCoins(start);
        coins->UpdateCoinsWithAnimation(end);
        EXPECT_EQ(coins->addition, c.step);
        EXPECT_EQ(label->text(), "2,000") << "nothing moves before the next frame";
        for (std::int32_t f = 1; f <= c.frames; ++f) {
            frames(1);
            const std::int32_t expected = std::min(start + f * c.step, end);
            ASSERT_EQ(coins->currentCoins, expected) << "frame " << f;
        }
        EXPECT_EQ(label->text(), formatGrouped(end));
        EXPECT_FALSE(coins->isCounting());
    }
}

TEST_F(CoinScriptTest, ALowerBalanceLeavesTheLabelUntilTheNextJump) {
    coins->UpdateCoins(5000);
    coins->UpdateCoinsWithAnimation(3000);
    // At 10 a frame a fall of 2000 would take 200 frames, so 300 are enough to expose a count
    // downwards.
    frames(300);
    EXPECT_EQ(label->text(), "5,000");
    EXPECT_EQ(coins->currentCoins, 5000);
    coins->UpdateCoins(3000);
    EXPECT_EQ(label->text(), "3,000");
}

TEST_F(CoinScriptTest, ANewEndDuringACountMovesTheEndAndTheStep) {
    coins->UpdateCoinsWithAnimation(1000);
    frames(100);
    ASSERT_EQ(coins->currentCoins, 500);
    coins->UpdateCoinsWithAnimation(2500);
    // The step is worked out from what is left, not from the first start: (2500 - 500) / 200 = 10.
    EXPECT_EQ(coins->addition, 10);
    frames(200);
    EXPECT_EQ(label->text(), "2,500");
}

TEST_F(CoinScriptTest, AStepLeftNegativeByADropStillCountsUpwards) {
    coins->UpdateCoins(1000);
    coins->UpdateCoinsWithAnimation(500);
    ASSERT_LT(coins->addition, 0);
    // Puts the count at 100 while the end stays at 500, so it has to rise although the stored step
    // is still negative. The next frame gives 101, a step of 1.
    coins->UpdateWithoutAnimation(100);
    frames(1);
    EXPECT_EQ(coins->currentCoins, 101);
    frames(600);
    EXPECT_EQ(label->text(), "500");
}

TEST_F(CoinScriptTest, ExtremeBalancesDoNotOverflowTheCount) {
    coins->UpdateCoins(INT32_MIN);
    coins->UpdateCoinsWithAnimation(INT32_MAX);
    EXPECT_GT(coins->addition, 0);
    // The rise is 4294967295, more than a signed 32-bit value holds. At 21474836 a frame, 200
    // frames leave 95 over, so frame 201 finishes and one is spare.
    frames(202);
    EXPECT_EQ(coins->currentCoins, INT32_MAX);
}

TEST_F(CoinScriptTest, KeepsAnIdleLoopAwakeOnlyWhileCounting) {
    (void)engine.consumeChanged();
    frames(1);
    ASSERT_FALSE(engine.nextWakeTime());
    coins->UpdateCoinsWithAnimation(300);
    ASSERT_TRUE(engine.nextWakeTime());
    EXPECT_LE(*engine.nextWakeTime(), engine.time()) << "due at the very next frame";
    // A rise of 300 goes up by 1 a frame, so after 299 frames one coin is left and the engine must
    // still be due.
    for (int f = 0; f < 299; ++f) {
        frames(1);
        ASSERT_TRUE(engine.nextWakeTime()) << "frame " << f;
        ASSERT_TRUE(engine.consumeChanged());
    }
    frames(1);
    EXPECT_EQ(label->text(), "300");
    (void)engine.consumeChanged();
    frames(1);
    EXPECT_FALSE(engine.nextWakeTime());
    EXPECT_FALSE(engine.consumeChanged());
}

} // namespace
} // namespace glim::test
