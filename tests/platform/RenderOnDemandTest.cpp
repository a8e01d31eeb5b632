/*
 * Checks when the engine asks the loop for a redraw and when it lets it sleep. Three signals
 * decide that: a change flag that reading clears, whether anything is animating, and the next time
 * something is due. The tests change a scene object, its text, its picture, a tween or an
 * animator, then read those signals, clearing leftover changes first wherever they would blur the
 * result.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace glim::test {
namespace {

class RenderOnDemand : public EngineFixture {
protected:
    // Adding the parts marks the scene as changed, so one frame is run and the flag is read away;
    // each test then sees just the changes it makes itself.
    void SetUp() override {
        label = &object.addComponent<Text>();
        label->setText("0");
        picture = &object.addComponent<Image>();
        engine.frame(kFrame);
        (void)engine.consumeChanged();
    }
    // The loop may sleep with nothing to wake for but input.
    [[nodiscard]] bool idle() {
        // Reading the flag clears it, so a call that returns false because of a pending change has
        // used that change up, and a second call may return true.
        return !engine.consumeChanged() && !engine.isAnimating() && !engine.nextWakeTime();
    }

    SceneObject& object = engine.root().createChild("counter");
    Text* label = nullptr;
    Image* picture = nullptr;
};

TEST_F(RenderOnDemand, AnIdleSceneLetsTheLoopSleep) {
    probe("idleBehaviour");
    (void)engine.consumeChanged();
    engine.frame(kFrame);
    EXPECT_TRUE(idle());
}

TEST_F(RenderOnDemand, VisibleChangesAskForOneDrawAndRewritingAValueDoesNot) {
    // The order of the rows matters: hiding comes after the text and sprite rows, because a hidden
    // object's values ask for no draw, and destroying comes last.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"move", [&] { object.setLocalPosition({1, 2, 3}); }},
        {"add", [&] { object.createChild("extra"); }},
        {"text", [&] { label->setText("1,000"); }},
        {"sprite", [&] { picture->setSprite({"coin", 64, 64}); }},
        {"hide", [&] { object.setActive(false); }},
        {"destroy", [&] { object.destroy(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(engine.consumeChanged());
        EXPECT_FALSE(engine.consumeChanged());
    }
    // These are the values the move and text rows already set, so nothing looks different.
    object.setLocalPosition({1, 2, 3});
    label->setText("1,000");
    EXPECT_FALSE(engine.consumeChanged());
}

// Art shown by reference (the rules' sprites on the reels) asks for a draw only when it looks
// different, and art changed on the image afterwards never writes through to what it referred to.
TEST_F(RenderOnDemand, LastingArtIsReferredToAndNeverWrittenThrough) {
    const Sprite coin{"coin", 64, 64};
    const Sprite sameCoin{"coin", 64, 64};
    const Sprite gem{"gem", 48, 48};
    picture->setSprite(coin);
    (void)engine.consumeChanged();

    // The two coins are separate objects with equal fields; the comparison is by value, so
    // swapping one for the other needs no draw.
    picture->showLasting(sameCoin);
    EXPECT_FALSE(engine.consumeChanged());
    picture->showLasting(gem);
    EXPECT_TRUE(engine.consumeChanged());
    // The image holds the address of gem and not a copy, so art shown this way has to outlive its
    // use by the image.
    EXPECT_EQ(&picture->sprite(), &gem);

    // Changing the id gives the image a sprite of its own: the width of 48 is carried over from
    // gem, while gem keeps its id.
    picture->setSpriteId("gemPressed");
    EXPECT_TRUE(engine.consumeChanged());
    EXPECT_EQ(picture->sprite().id, "gemPressed");
    EXPECT_EQ(picture->sprite().width, 48.0f);
    EXPECT_EQ(gem.id, "gem");

    picture->setSprite(gem);
    EXPECT_TRUE(engine.consumeChanged());
    picture->setSpriteId("gem");
    EXPECT_FALSE(engine.consumeChanged());
}

TEST_F(RenderOnDemand, AHiddenObjectsValuesAskForNoDrawUntilItIsShown) {
    object.setActive(false);
    ASSERT_TRUE(engine.consumeChanged());
    // The new values are stored while hidden, and showing the object is what asks for the draw.
    label->setText("2,000");
    picture->setSprite({"gem", 64, 64});
    EXPECT_FALSE(engine.consumeChanged());
    object.setActive(true);
    EXPECT_TRUE(engine.consumeChanged());
}

TEST_F(RenderOnDemand, ARunningTweenDrawsEveryFrameUntilItEnds) {
    engine.tweens().value(&object, 0.0f, 1.0f, 0.1f).onStep([&](float v) { object.setLocalPosition({v, 0, 0}); });
    EXPECT_TRUE(engine.isAnimating());
    // At 60 frames a second, three frames make 0.05 s, half of the tween; four more bring it to
    // about 0.117 s, past its 0.1 s.
    frames(3);
    EXPECT_TRUE(engine.isAnimating());
    frames(4);
    EXPECT_FALSE(engine.isAnimating());
    // The last step moved the object, so one draw is still owed after the animation has ended. It
    // must be read here, or idle() would return false.
    EXPECT_TRUE(engine.consumeChanged());
    EXPECT_TRUE(idle());
}

TEST_F(RenderOnDemand, AnimationCountsOnlyWhileItsClipMovesOnAShownObject) {
    Animator& animator = object.addComponent<Animator>();
    AnimationClip blink;
    blink.duration = 0.5f;
    blink.alpha = {{0.0f, 1.0f}, {0.5f, 0.0f}};
    animator.addState("blink", blink);
    animator.play("blink");
    EXPECT_TRUE(engine.isAnimating());
    object.setActive(false);
    EXPECT_FALSE(engine.isAnimating());
    object.setActive(true);
    // A frame of 0.6 s runs past the 0.5 s clip, which does not loop, so the object is shown but
    // no longer animating.
    engine.frame(0.6f);
    EXPECT_FALSE(engine.isAnimating());
}

TEST_F(RenderOnDemand, SleepsUntilTheEarliestDelayedCallOrRequestedWake) {
    // The frame in SetUp came first, so the time is now 1.0167 s. The call is then due at 1.6167
    // s, ahead of the wake at 3.0 s.
    engine.frame(1.0f);
    engine.invoke(&object, "moveRight", 0.6f, [] {});
    engine.requestWakeAt(3.0);
    EXPECT_NEAR(engine.nextWakeTime().value(), engine.time() + 0.6, 1e-6);
    engine.requestWakeAt(1.25);
    EXPECT_DOUBLE_EQ(engine.nextWakeTime().value(), 1.25);
    engine.frame(0.5f); // past the wake, the call still pending
    EXPECT_NEAR(engine.nextWakeTime().value(), 1.6 + kFrame, 1e-6);
    engine.frame(0.5f); // the call ran; the later wake is still asked for
    EXPECT_DOUBLE_EQ(engine.nextWakeTime().value(), 3.0);
    // This brings the time to 3.5167 s, past the last wake asked for, which leaves nothing to wait
    // on.
    engine.frame(1.5f);
    EXPECT_FALSE(engine.nextWakeTime().has_value());
}

} // namespace
} // namespace glim::test
