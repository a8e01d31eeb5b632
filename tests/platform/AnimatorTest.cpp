/*
 * Checks keyframe sampling on its own, then the Animator that applies the sampled curves to a
 * scene object. Calling play() poses the object at time zero, and each engine frame then advances
 * the clip, which wraps, moves to its next state or holds its last pose. Curves act relative to
 * the object's rest pose, so the fixture sets position and scale before any state plays.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Animator.h"
#include "platform/Log.h"

namespace glim::test {
namespace {

TEST(AnimationClip, SamplesLinearlyAndHoldsTheEnds) {
    const std::vector<Keyframe> keys{{0.5f, 1.0f}, {1.0f, 3.0f}, {2.0f, 2.0f}};
    EXPECT_FLOAT_EQ(AnimationClip::sample(keys, 0.0f, 9.0f), 1.0f);
    // Halfway from key 0.5 to key 1.0, so halfway from 1 to 3.
    EXPECT_FLOAT_EQ(AnimationClip::sample(keys, 0.75f, 9.0f), 2.0f);
    EXPECT_FLOAT_EQ(AnimationClip::sample(keys, 1.5f, 9.0f), 2.5f);
    EXPECT_FLOAT_EQ(AnimationClip::sample(keys, 5.0f, 9.0f), 2.0f);
    // With no keys at all the third argument comes back; above, it was never used.
    EXPECT_FLOAT_EQ(AnimationClip::sample({}, 1.0f, 9.0f), 9.0f);
}

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        object.setLocalPosition({100, 200, 0});
        // A rest scale other than 1 shows that clip scale multiplies the rest value rather than
        // replacing it.
        object.setLocalScale({2, 2, 1});
        AnimationClip pop;
        pop.duration = 0.5f;
        pop.nextState = "idle";
        pop.scale = {{0.0f, 0.0f}, {0.5f, 1.5f}};
        pop.offsetY = {{0.0f, -100.0f}, {0.5f, 0.0f}};
        pop.alpha = {{0.0f, 0.0f}, {0.25f, 1.0f}};
        animator.addState("pop", pop);
        AnimationClip idle;
        idle.duration = 1.0f;
        idle.loop = true;
        idle.rotation = {{0.0f, 0.0f}, {1.0f, 360.0f}};
        animator.addState("idle", idle);
        AnimationClip hold;
        hold.duration = 0.2f;
        animator.addState("hold", hold);
    }

    SceneObject& object = engine.root().createChild("banner");
    Animator& animator = object.addComponent<Animator>();
};

TEST_F(AnimatorTest, PlayingAStatePosesTheObjectFromItsRestPose) {
    animator.play("pop");
    EXPECT_EQ(animator.currentState(), "pop");
    EXPECT_FLOAT_EQ(object.localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(object.localPosition().y, 100.0f);
    frames(15, 1.0f / 60.0f); // a quarter second
    // Half of the 0.5 s curves has passed: scale is 0.75 times the rest 2, and y is 200 plus an
    // offset of -50. Alpha is already at its last key, 0.25 s.
    EXPECT_NEAR(object.localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(object.localPosition().y, 150.0f, 1e-2f);
    EXPECT_NEAR(animator.alpha(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(object.localPosition().x, 100.0f);
}

TEST_F(AnimatorTest, GoesOnToTheNextStateWhenAClipEnds) {
    animator.play("pop");
    engine.frame(0.4f);
    EXPECT_EQ(animator.currentState(), "pop");
    // The total is now 0.6 s, past the 0.5 s clip.
    engine.frame(0.2f);
    EXPECT_EQ(animator.currentState(), "idle");
    // The clip ended on its last pose before the next one began.
    EXPECT_FLOAT_EQ(object.localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(object.localPosition().y, 200.0f);
}

TEST_F(AnimatorTest, ALoopWrapsAndKeepsPlaying) {
    animator.play("idle");
    engine.frame(0.75f);
    engine.frame(0.5f);
    // 0.75 + 0.5 is 1.25 s, which wraps to 0.25 s of the 1 s loop, a quarter of the 360 degrees.
    EXPECT_NEAR(animator.stateTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(object.localEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_TRUE(animator.isPlaying());
}

TEST_F(AnimatorTest, AClipWithoutANextStateHoldsItsLastPose) {
    animator.play("hold");
    EXPECT_TRUE(animator.isPlaying());
    engine.frame(0.5f);
    EXPECT_EQ(animator.currentState(), "hold");
    EXPECT_FALSE(animator.isPlaying());
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndIgnored) {
    MemoryLogSink sink;
    // The sink is declared first so that it outlives the scoped object pointing at it.
    ScopedLogSink scoped(&sink);
    animator.play("hold");
    animator.play("missing");
    EXPECT_EQ(animator.currentState(), "hold");
    EXPECT_TRUE(sink.contains("missing"));
}

TEST_F(AnimatorTest, AHiddenObjectsClipWaits) {
    animator.play("hold");
    object.setActive(false);
    engine.frame(1.0f);
    object.setActive(true);
    // The hidden second would have outrun the 0.2 s clip, yet none of it counts.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.0f);
    EXPECT_EQ(animator.currentState(), "hold");
}

TEST_F(AnimatorTest, AClipStopsWhileAnAncestorIsHiddenAndGoesOnOnceShown) {
    SceneObject& parent = engine.root().createChild("panel");
    Animator& inner = parent.createChild("label").addComponent<Animator>();
    AnimationClip hold;
    hold.duration = 1.0f;
    inner.addState("hold", hold);
    inner.play("hold");
    engine.frame(0.25f); // seen moving, shown
    parent.setActive(false);
    engine.frame(0.25f);
    EXPECT_FLOAT_EQ(inner.stateTime(), 0.25f);
    parent.setActive(true);
    engine.frame(0.25f);
    // Two shown frames of 0.25 s; the hidden one between them adds nothing.
    EXPECT_FLOAT_EQ(inner.stateTime(), 0.5f);
}

TEST_F(AnimatorTest, ADestroyedAnimatorStopsCountingAsAnimation) {
    animator.play("idle");
    EXPECT_TRUE(engine.isAnimating());
    object.destroy();
    // Destroyed objects go at the end of a frame, so one has to run before the check.
    engine.frame(kFrame);
    EXPECT_FALSE(engine.isAnimating());
}

} // namespace
} // namespace glim::test
