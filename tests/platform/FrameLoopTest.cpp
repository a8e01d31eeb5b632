/*
 * Checks the order of work within one engine frame and what happens to objects that are made,
 * hidden or destroyed while it runs. Probes write each callback into the shared journal, and the
 * tests compare that list with the order they expect. Many tests run a first frame and clear the
 * journal, so that awake and start do not mix with what is being checked. Time-related tests read
 * the engine's clock and counters instead.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/Button.h"

namespace glim::test {
namespace {

using ::testing::ElementsAre;
using FrameLoop = EngineFixture;

TEST_F(FrameLoop, RunsInputUpdatesCallsTweensThenEndOfFrame) {
    SceneObject& buttonObject = engine.root().createChild("button");
    buttonObject.setSize({100.0f, 100.0f});
    buttonObject.addComponent<Button>().onClick.addListener([&] { journal.push_back("click"); });
    Probe& first = probe("first");
    Probe& second = probe("second");
    engine.frame(kFrame); // both start
    journal.clear();

    // The call, the tween and the end listener are set up before the pointer events, but the click
    // must still come first: the stages of the frame decide the order, not the order of
    // registration.
    engine.invoke(&first, "call", 0.0f, [&] { journal.push_back("call"); });
    engine.tweens().value(&second, 0.0f, 1.0f, 1.0f).onStep([&](float) { journal.push_back("tween"); });
    engine.onEndOfFrame.addListener([&] { journal.push_back("end"); });
    engine.input().pointerDown({0.0f, 0.0f});
    engine.input().pointerUp({0.0f, 0.0f});
    engine.frame(kFrame);

    EXPECT_THAT(journal, ElementsAre("click", "first.update", "second.update", "call", "tween", "end"));
}

TEST_F(FrameLoop, StartsEveryBehaviourBeforeAnyUpdate) {
    probe("a");
    probe("b");
    engine.frame(kFrame);
    // A second frame shows that updates repeat while awake and start do not.
    engine.frame(kFrame);
    EXPECT_THAT(journal, ElementsAre("a.awake", "b.awake", "a.start", "b.start", "a.update", "b.update",
                                     "a.update", "b.update"));
}

TEST_F(FrameLoop, ObjectsMadeDuringAFrameStartOnTheNext) {
    Probe& maker = probe("maker");
    maker.onUpdate = [&] {
        // The counter already reads 1 during the first frame's updates, so exactly one object is
        // made.
        if (engine.frameCount() == 1) probe("late");
    };
    engine.frame(kFrame);
    // The new object awakes at once, inside the maker's update, but its start and first update
    // wait.
    EXPECT_THAT(journal, ElementsAre("maker.awake", "maker.start", "maker.update", "late.awake"));
    journal.clear();
    engine.frame(kFrame);
    // The late object starts ahead of the maker's update, since starts come before updates.
    EXPECT_THAT(journal, ElementsAre("late.start", "maker.update", "late.update"));
}

TEST_F(FrameLoop, ObjectsMadeByADelayedCallStartOnTheNextFrame) {
    // Delayed calls run after the updates, so this object appears later in the frame than one made
    // by an update.
    engine.invoke(this, "spawn", 0.0f, [&] { probe("spawned"); });
    engine.frame(kFrame);
    EXPECT_THAT(journal, ElementsAre("spawned.awake"));
    engine.frame(kFrame);
    EXPECT_THAT(journal, ElementsAre("spawned.awake", "spawned.start", "spawned.update"));
}

TEST_F(FrameLoop, InactiveObjectsAwakeAndStartOnlyOnceActive) {
    SceneObject& parent = engine.root().createChild("parent");
    // Hidden before the child is added, so the child does not even awake.
    parent.setActive(false);
    probe(parent, "child");
    engine.frame(kFrame);
    EXPECT_TRUE(journal.empty());

    parent.setActive(true);
    engine.frame(kFrame);
    parent.setActive(false);
    engine.frame(kFrame);
    parent.setActive(true);
    engine.frame(kFrame);
    // The child is in view in the second and fourth frames only: two updates, but a single awake
    // and start.
    EXPECT_THAT(journal, ElementsAre("child.awake", "child.start", "child.update", "child.update"));
}

TEST_F(FrameLoop, AnAncestorHiddenOrShownDuringAFrameCountsForTheUpdatesAfterIt) {
    // The frame loop remembers whether each object is in view: a change an earlier update makes
    // two levels up must reach the later ones in the same frame, both ways.
    Probe& switcher = probe("switcher");
    SceneObject& grandparent = engine.root().createChild("grandparent");
    probe(grandparent.createChild("parent"), "child");
    engine.frame(kFrame);
    journal.clear();

    // One frame has already run, so these are frames 2, 3 and 4: hidden, shown, hidden. The child
    // updates only in frame 3. The switcher was created first, so its change comes before the
    // child's turn.
    switcher.onUpdate = [&] { grandparent.setActive(engine.frameCount() % 2 == 1); };
    frames(3);
    EXPECT_THAT(journal, ElementsAre("switcher.update", "switcher.update", "child.update", "switcher.update"));
}

TEST_F(FrameLoop, DestroyedObjectsStopUpdatingAndGoAtTheEndOfTheFrame) {
    Probe& parent = probe("parent");
    probe(parent.object(), "child");
    Probe& killer = probe("killer");
    engine.frame(kFrame);
    journal.clear();

    killer.onUpdate = [&] {
        // The killer was made last, so the parent and child have already had their update in this
        // frame when it destroys them.
        if (engine.frameCount() == 2) parent.object().destroy();
    };
    engine.frame(kFrame);
    // Lookups stop finding it at once, before the memory goes at the end of the frame.
    EXPECT_EQ(engine.find("parent"), nullptr);
    // onDestroy reaches the child before its parent.
    EXPECT_THAT(journal, ElementsAre("parent.update", "child.update", "killer.update", "child.destroy",
                                     "parent.destroy"));
    journal.clear();
    engine.frame(kFrame);
    EXPECT_THAT(journal, ElementsAre("killer.update"));
    EXPECT_EQ(engine.root().children().size(), 1u);
}

TEST_F(FrameLoop, OnDestroyMayDestroyMoreObjectsInTheSameFrame) {
    Probe& first = probe("first");
    Probe& second = probe("second");
    engine.frame(kFrame);
    journal.clear();
    engine.invoke(this, "kill", 0.0f, [&] {
        first.object().destroy();
    });
    // Destroys another object from its own onDestroy. There is no null check, so next has to be
    // set before the owner is destroyed.
    struct Chain : Behaviour {
        SceneObject* next = nullptr;
        void onDestroy() override { next->destroy(); }
    };
    first.object().addComponent<Chain>().next = &second.object();
    engine.frame(kFrame);
    EXPECT_TRUE(engine.root().children().empty());
    // The second object is marked only while the first is being taken down, yet it goes in the
    // same frame.
    EXPECT_THAT(journal, ElementsAre("first.update", "second.update", "first.destroy", "second.destroy"));
}

TEST_F(FrameLoop, KeepsPlayTimeAndFrameDuration) {
    engine.frame(0.25f);
    engine.frame(0.5f);
    // 0.25 and 0.5 are exact in binary, so the sum has no rounding error.
    EXPECT_DOUBLE_EQ(engine.time(), 0.75);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.5f);
    EXPECT_EQ(engine.frameCount(), 2u);
}

TEST_F(FrameLoop, PauseAndResumeReachActiveBehavioursOnce) {
    probe("shown");
    probe("hidden").object().setActive(false);
    engine.frame(kFrame);
    journal.clear();
    engine.pause();
    engine.pause();
    EXPECT_TRUE(engine.isPaused());
    engine.resume();
    engine.resume();
    // The repeated pause and resume add nothing, and the hidden probe hears neither.
    EXPECT_THAT(journal, ElementsAre("shown.pause", "shown.resume"));
}

TEST_F(FrameLoop, HeldPlayTimeStopsTheGameButNotItsUpdatesAndInput) {
    int updates = 0;
    probe("covered").onUpdate = [&updates] { ++updates; };
    bool called = false;
    engine.invoke(this, "later", 0.1f, [&called] { called = true; });
    float tweened = 0.0f;
    engine.tweens().value(this, 0.0f, 1.0f, 0.5f).onStep([&tweened](float v) { tweened = v; });
    // One normal frame first, so that time and tween have left zero and the held values are
    // compared with something that has moved.
    engine.frame(kFrame);
    const double before = engine.time();
    const float tweenedBefore = tweened;

    engine.holdPlayTime();
    // Holds are counted: after two, the single release below leaves time standing for another 60
    // frames.
    engine.holdPlayTime();
    frames(60);
    engine.releasePlayTime();
    frames(60);
    EXPECT_DOUBLE_EQ(engine.time(), before);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine.unscaledDeltaTime(), kFrame);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(tweened, tweenedBefore);
    // One frame before the hold and 120 during it; updates go on throughout.
    EXPECT_EQ(updates, 121);
    EXPECT_FALSE(engine.isPaused());

    // The last hold released: time and its work go on.
    engine.releasePlayTime();
    // One release more than there were holds; play time must still run afterwards.
    engine.releasePlayTime();
    frames(30);
    EXPECT_FALSE(engine.isPlayTimeHeld());
    // 30 frames of 1/60 s are half a second, enough to pass the 0.1 s delay of the waiting call.
    EXPECT_NEAR(engine.time(), before + 0.5, 1e-4);
    EXPECT_TRUE(called);
    EXPECT_GT(tweened, tweenedBefore);
}

} // namespace
} // namespace glim::test
