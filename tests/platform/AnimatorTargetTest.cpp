#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Animator.h"

namespace glim::test {
namespace {

// A counter's clip floats and fades its "+n" label while the counter stays put.
TEST_F(EngineFixture, AClipWithATargetMovesAndFadesThatChildOnly) {
    SceneObject& counter = engine.root().createChild("spinCounter");
    counter.setLocalPosition({500.0f, 1800.0f, 0.0f});
    SceneObject& plus = counter.createChild("plusText");
    plus.setLocalPosition({0.0f, -80.0f, 0.0f});
    Animator& animator = counter.addComponent<Animator>();
    AnimationClip show;
    show.duration = 1.0f;
    show.target = "plusText";
    show.offsetY = {{0.0f, 0.0f}, {1.0f, 40.0f}};
    show.alpha = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    animator.addState("ShowPlus", show);
    AnimationClip bump;
    bump.duration = 0.5f;
    bump.scale = {{0.0f, 1.0f}, {0.5f, 2.0f}};
    animator.addState("bump", bump);

    animator.play("ShowPlus");
    EXPECT_EQ(animator.alphaTarget(), &plus);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_NEAR(plus.localPosition().y, -80.0f + 20.0f, 0.5f);
    EXPECT_NEAR(animator.alpha(), 0.5f, 0.02f);
    EXPECT_EQ(counter.localPosition(), (Vec3{500.0f, 1800.0f, 0.0f}));

    // Another state on the object itself puts the label back where it rests.
    animator.play("bump");
    EXPECT_EQ(animator.alphaTarget(), &counter);
    EXPECT_NEAR(plus.localPosition().y, -80.0f, 1e-4f);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_NEAR(counter.localScale().x, 2.0f, 1e-4f);
}

} // namespace
} // namespace glim::test
