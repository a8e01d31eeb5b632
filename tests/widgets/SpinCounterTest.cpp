// The mana bar: its label and fill, the animated fill with the plus label, and its tick rate.
#include <gtest/gtest.h>

#include <string>

#include "WidgetScene.h"
#include "platform/Animator.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "widgets/SpinCounter.h"

namespace glim::test {
namespace {

// Builds the mana bar by hand with 20 mana stored and lets one frame pass, so each test starts
// from a settled 20/100. The tests then change the stored number through prefs and call the
// counter, which reads it from there.
class SpinCounterTest : public WidgetScene {
protected:
    void SetUp() override {
        prefs.setInt(PrefKeys::spins, 20);
        SceneObject& object = engine.root().createChild("spinCounter");
        animator = &object.addComponent<Animator>();
        AnimationClip showPlus;
        showPlus.duration = 0.5f;
        animator->addState("ShowPlus", showPlus);
        slider = &object.createChild("slider").addComponent<Slider>();
        sliderText = &object.createChild("sliderText").addComponent<Text>();
        plusText = &object.createChild("plusText").addComponent<Text>();
        plusText->object().setActive(false);
        counter = &object.addComponent<SpinCounter>();
        counter->slider = slider;
        counter->sliderText = sliderText;
        counter->plusText = plusText;
        // The first frame comes only after the three references are set, since the counter fills
        // the label and bar through them.
        frames(1);
    }

    [[nodiscard]] bool plusShown() const { return plusText->object().activeSelf(); }

    Animator* animator = nullptr;
    Slider* slider = nullptr;
    Text* sliderText = nullptr;
    Text* plusText = nullptr;
    SpinCounter* counter = nullptr;
};

TEST_F(SpinCounterTest, StartShowsTheStoredMana) {
    EXPECT_EQ(sliderText->text(), "20/100");
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_EQ(counter->current, 20);
    EXPECT_EQ(counter->target, 20);
}

// The label prints the stored number as it is, while the fill is that number over 100, held at 1:
// 37 gives 0.37 and 130 still gives 1.
TEST_F(SpinCounterTest, LabelAndBarAcrossTheRange) {
    struct Case { int mana; const char* text; float fill; };
    // Mana above the cap is kept and shown as such, on a full bar.
    const Case cases[] = {{0, "0/100", 0.0f}, {37, "37/100", 0.37f}, {100, "100/100", 1.0f}, {130, "130/100", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mana);
        prefs.setInt(PrefKeys::spins, c.mana);
        counter->UpdateDataFirstTime();
        EXPECT_EQ(sliderText->text(), c.text);
        EXPECT_FLOAT_EQ(slider->value(), c.fill);
    }
}

TEST_F(SpinCounterTest, WithoutAnimationTheBarJumps) {
    prefs.setInt(PrefKeys::spins, 55);
    counter->UpdateData(false);
    EXPECT_EQ(sliderText->text(), "55/100");
    EXPECT_EQ(counter->current, 55);
    EXPECT_FALSE(plusShown());
    EXPECT_TRUE(animator->currentState().empty());
}

TEST_F(SpinCounterTest, AnimatedFillAnnouncesTheRiseCountsUpAndHidesThePlus) {
    prefs.setInt(PrefKeys::spins, 30);
    counter->UpdateData(true);
    EXPECT_TRUE(plusShown());
    EXPECT_EQ(plusText->text(), "+10");
    EXPECT_EQ(animator->currentState(), "ShowPlus");
    EXPECT_EQ(sliderText->text(), "20/100") << "the count starts from what was shown";

    // At 60 frames a second a step takes two frames.
    for (int shown = 21; shown <= 30; ++shown) {
        // One frame brings about 0.0167 s, short of the 0.03 s a step needs; the second makes
        // 0.0333 s and the count moves.
        frames(1);
        ASSERT_EQ(counter->current, shown - 1);
        ASSERT_TRUE(plusShown());
        frames(1);
        ASSERT_EQ(sliderText->text(), std::to_string(shown) + "/100");
    }
    // Ten steps of two frames take about 0.33 s, so the plus goes with the last step and not with
    // the end of its 0.5 s clip.
    EXPECT_FALSE(plusShown()) << "hidden on reaching the target";
    frames(10);
    EXPECT_EQ(counter->current, 30);
}

TEST_F(SpinCounterTest, StepsNeedMoreThanThreeHundredthsAndLongFramesStillStepOnce) {
    struct Case { float dt; int framesPerStep; };
    // A step needs strictly more than 0.03 s: two frames of 0.015 s only reach it, so the third
    // one steps. Time left over is dropped, which is why 0.02 s takes two frames on every step and
    // 0.5 s gives one step rather than sixteen.
    const Case cases[] = {{1.0f / 60.0f, 2}, {0.02f, 2}, {0.015f, 3}, {0.031f, 1}, {0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        prefs.setInt(PrefKeys::spins, 0);
        counter->UpdateDataFirstTime();
        counter->tempTime = 0.0f;
        prefs.setInt(PrefKeys::spins, 5);
        counter->UpdateData(true);
        for (int step = 1; step <= 5; ++step) {
            frames(c.framesPerStep - 1, c.dt);
            ASSERT_EQ(counter->current, step - 1) << "step " << step;
            frames(1, c.dt);
            ASSERT_EQ(counter->current, step) << "step " << step;
        }
    }
}

// Six frames make three steps, 20 to 23. The second call keeps that count and measures the plus
// from it, 27 - 23 = 4, and the four steps left take eight frames.
TEST_F(SpinCounterTest, ARiseDuringAFillOnlyMovesTheEnd) {
    prefs.setInt(PrefKeys::spins, 25);
    counter->UpdateData(true);
    frames(6);
    ASSERT_EQ(counter->current, 23);
    prefs.setInt(PrefKeys::spins, 27);
    counter->UpdateData(true);
    EXPECT_EQ(plusText->text(), "+4");
    frames(8);
    EXPECT_EQ(counter->current, 27);
    EXPECT_FALSE(plusShown());
}

TEST_F(SpinCounterTest, KeepsAnIdleLoopAwakeUntilTheBarIsFull) {
    frames(1);
    ASSERT_FALSE(engine.nextWakeTime());
    prefs.setInt(PrefKeys::spins, 23);
    counter->UpdateData(true);
    ASSERT_TRUE(engine.nextWakeTime());
    EXPECT_LE(*engine.nextWakeTime(), engine.time() + SpinCounter::kStepSeconds + 1e-6);
    // A front end that sleeps until the asked time still counts up.
    for (int guard = 0; counter->current < 23 && guard < 20; ++guard) {
        ASSERT_TRUE(engine.nextWakeTime());
        const double sleep = *engine.nextWakeTime() - engine.time();
        // A wake time already reached would give a frame of no length, so 1 ms moves the clock on
        // instead; the guard ends the loop if the count stalls.
        frames(1, static_cast<float>(sleep > 0.0 ? sleep : 0.001));
    }
    EXPECT_EQ(counter->current, 23);
    frames(1);
    EXPECT_FALSE(engine.nextWakeTime());
}

} // namespace
} // namespace glim::test
