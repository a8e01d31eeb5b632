// The spin button's tap, hold and release presses, driven through the input system.
#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "widgets/PressAbleButton.h"

namespace glim::test {
namespace {

// Presses a button through simulated pointer events and counts the press, long-press and release
// events it raises. The clips made here give the animator's states their lengths, which matters
// because what a lift does depends on whether Release is still playing. The fixture places the
// button, wires the counters and offers helpers to press, lift and enter the held state; advance()
// then moves time past or short of the hold. The last test works without the fixture and calls the
// button's pointer handlers directly.
AnimationClip clip(float duration) {
    AnimationClip c;
    c.duration = duration;
    return c;
}

class PressAbleButtonTest : public WidgetScene {
protected:
    static constexpr Vec2 kCentre{540.0f, 400.0f};
    // Lies 1100 units from the centre of a 300-unit button, well clear of its edges.
    static constexpr Vec2 kOutside{540.0f, 1500.0f};

    void SetUp() override {
        object.setLocalPosition({kCentre.x, kCentre.y, 0.0f});
        object.setSize({300.0f, 300.0f});
        animator = &object.addComponent<Animator>();
        for (const char* state : {"Press", "LongPress", "Idle"}) animator->addState(state, clip(0.1f));
        // Release lasts 0.3 s and then moves on to Idle by itself, so a test chooses its case by
        // lifting before or after that time.
        AnimationClip release = clip(0.3f);
        release.nextState = "Idle";
        animator->addState("Release", release);
        button = &object.addComponent<PressAbleButton>();
        button->onPress.addListener([this] { ++presses; });
        button->onLongPress.addListener([this] { ++longPresses; });
        button->onReleased.addListener([this] { ++releases; });
        frames(1);
    }

    void down() { engine.input().pointerDown(kCentre); engine.input().dispatch(engine.root()); }
    void up(Vec2 at = kCentre) { engine.input().pointerUp(at); engine.input().dispatch(engine.root()); }
    // Press and hold long enough for autoplay.
    void enterHeld() {
        down();
        advance(0.6);
        up();
        ASSERT_TRUE(button->isHeld());
        // Clears the long press that entering the held state raised, so a test counts only what
        // comes later.
        longPresses = 0;
    }

    // This initialiser uses the engine of the base class, which is constructed before the members
    // here.
    SceneObject& object = engine.root().createChild("spinButton");
    Animator* animator = nullptr;
    PressAbleButton* button = nullptr;
    int presses = 0;
    int longPresses = 0;
    int releases = 0;
};

TEST_F(PressAbleButtonTest, ATapPressesOnceOnPointerUpAndNeverLongPresses) {
    down();
    advance(0.3);
    EXPECT_EQ(presses, 0) << "the press waits for the pointer to lift";
    up();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(animator->currentState(), "Press");
    // Waits well past the hold time to show that the lift left no long press pending.
    advance(2.0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(longPresses, 0);
    EXPECT_FALSE(button->isHeld());
}

TEST_F(PressAbleButtonTest, HoldingForHoldTimeLongPressesWhileStillDownAndTheLiftRaisesNothing) {
    down();
    advance(0.45);
    EXPECT_EQ(longPresses, 0);
    // Brings the total to 0.55 s, so the default hold time is pinned between 0.45 and 0.55 s.
    advance(0.1);
    EXPECT_EQ(longPresses, 1) << "fires with the pointer still down";
    EXPECT_TRUE(button->isHeld());
    EXPECT_EQ(animator->currentState(), "LongPress");
    up();
    advance(1.0);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(releases, 0);
}

TEST_F(PressAbleButtonTest, AShorterHoldTimeIsHonoured) {
    button->holdTime = 0.2f;
    down();
    // 0.25 s is past the 0.2 s set here but short of the default, so only the new value can
    // explain a long press.
    advance(0.25);
    EXPECT_EQ(longPresses, 1);
}

TEST_F(PressAbleButtonTest, WhileHeldTheNextPressReleasesAtOnceAndItsLiftIsIgnoredDuringRelease) {
    enterHeld();
    down();
    EXPECT_EQ(releases, 1) << "on the pointer-down, not the lift";
    EXPECT_FALSE(button->isHeld());
    EXPECT_EQ(animator->currentState(), "Release");
    EXPECT_FALSE(button->isInvoking("OnLongPress")) << "ending autoplay schedules no new hold";
    up();
    // Long enough for Release to end and for a hold to fire if one had been scheduled.
    advance(1.0);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(longPresses, 0);
}

TEST_F(PressAbleButtonTest, ALiftAfterReleaseHasEndedIsAnOrdinaryPress) {
    enterHeld();
    down();
    // 0.4 s outlasts the 0.3 s Release, so the lift comes in Idle and counts as a press, even
    // though its pointer-down was the one that ended autoplay.
    advance(0.4);
    ASSERT_EQ(animator->currentState(), "Idle");
    up();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(PressAbleButtonTest, APressDuringReleaseSchedulesNothing) {
    enterHeld();
    down();
    up();
    ASSERT_EQ(animator->currentState(), "Release");
    down();
    EXPECT_FALSE(button->isInvoking("OnLongPress"));
    advance(1.0);
    EXPECT_EQ(longPresses, 0);
    EXPECT_EQ(releases, 1);
}

TEST_F(PressAbleButtonTest, ForcePressDownActsAsAPointerDown) {
    button->ForcePressDown();
    EXPECT_TRUE(button->isInvoking("OnLongPress"));
    advance(0.55);
    EXPECT_EQ(longPresses, 1);
    EXPECT_TRUE(button->isHeld());

    // No lift comes between the two calls; the second finds the button held and so ends autoplay
    // at once.
    button->ForcePressDown();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(button->isHeld());
}

TEST_F(PressAbleButtonTest, SlidingOffCancelsTheHoldButTheLiftStillPresses) {
    down();
    advance(0.2);
    // The move takes effect at the dispatch that follows, 0.2 s into the hold and before it could
    // fire.
    engine.input().pointerMove(kOutside);
    engine.input().dispatch(engine.root());
    EXPECT_FALSE(button->isInvoking("OnLongPress"));
    advance(1.0);
    EXPECT_EQ(longPresses, 0);
    // Only the hold is cancelled: the lift, wherever it lands, still counts as a press.
    up(kOutside);
    EXPECT_EQ(presses, 1);
}

TEST(PressAbleButtonWithoutAnimator, StillTellsTapsFromHolds) {
    MemoryPrefs prefs;
    SeededRandom random;
    // The engine is given pointers to prefs and random, so they are declared first and outlive it.
    Engine engine{Services{&prefs, &random, nullptr, nullptr}};
    auto& button = engine.root().createChild("spinButton").addComponent<PressAbleButton>();
    int presses = 0;
    int longPresses = 0;
    button.onPress.addListener([&] { ++presses; });
    button.onLongPress.addListener([&] { ++longPresses; });
    button.onPointerDown({});
    button.onPointerUp({});
    EXPECT_EQ(presses, 1);
    button.onPointerDown({});
    // 40 frames of 1/60 s make about 0.67 s, enough for the hold. A total of one long press also
    // shows that the earlier tap left none behind.
    for (int i = 0; i < 40; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(longPresses, 1);
}

} // namespace
} // namespace glim::test
