/*
 * Checks how playing an animation state changes the art of an Image on the same object. The
 * fixture gives its object an Image, an Animator and three states: one with art that leads on to
 * another, one with art alone, and one with only a scale curve. The tests read the sprite straight
 * after play(), with no frame in between, so the swap has to happen inside that call.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Animator.h"
#include "platform/Image.h"

namespace glim::test {
namespace {

// The spin button shows pressed and held art through its animation states.
class AnimatorSpriteTest : public EngineFixture {
protected:
    void SetUp() override {
        image.setSprite(Sprite{"button/spin", 300.0f, 200.0f});
        AnimationClip pressed;
        pressed.duration = 0.1f;
        pressed.sprite = "button/spinPressed";
        pressed.nextState = "held";
        animator.addState("pressed", pressed);
        AnimationClip held;
        held.duration = 0.5f;
        held.sprite = "button/spinHeld";
        animator.addState("held", held);
        AnimationClip pulse;
        pulse.duration = 0.2f;
        pulse.scale = {{0.0f, 1.0f}, {0.2f, 1.1f}};
        animator.addState("pulse", pulse);
    }

    // Initialisers run in declaration order, so object must stay ahead of the two components added
    // to it.
    SceneObject& object = engine.root().createChild("spinButton");
    Image& image = object.addComponent<Image>();
    Animator& animator = object.addComponent<Animator>();
};

TEST_F(AnimatorSpriteTest, PlayingAStateWithArtSwapsTheSpriteAndKeepsItsSize) {
    (void)engine.consumeChanged();
    animator.play("pressed");
    EXPECT_EQ(image.sprite().id, "button/spinPressed");
    EXPECT_FLOAT_EQ(image.sprite().width, 300.0f);
    EXPECT_FLOAT_EQ(image.sprite().height, 200.0f);
    // The flag was drained before play(), so a true here comes from the swap.
    EXPECT_TRUE(engine.consumeChanged());

    // The following state brings its own art when the first clip ends.
    frames(10);
    // Ten frames of 1/60 s make about 0.167 s: past the 0.1 s of "pressed", well inside the 0.5 s
    // of "held".
    EXPECT_EQ(animator.currentState(), "held");
    EXPECT_EQ(image.sprite().id, "button/spinHeld");
}

TEST_F(AnimatorSpriteTest, AStateWithoutArtLeavesTheSpriteAsItIs) {
    animator.play("held");
    animator.play("pulse");
    EXPECT_EQ(image.sprite().id, "button/spinHeld");
}

TEST_F(AnimatorSpriteTest, AnObjectWithoutAnImageStillPlays) {
    SceneObject& bare = engine.root().createChild("bare");
    Animator& other = bare.addComponent<Animator>();
    AnimationClip clip;
    clip.duration = 0.1f;
    clip.sprite = "button/spinPressed";
    other.addState("pressed", clip);
    other.play("pressed");
    EXPECT_EQ(other.currentState(), "pressed");
}

} // namespace
} // namespace glim::test
