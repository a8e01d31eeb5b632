/*
 * Tests delayed calls at two levels. The first tests drive a bare scheduler by handing it the
 * time, and check order, cancelling, and calls that schedule or cancel others while a pass is
 * running. The later ones go through the engine's frames and check that a call ends with its
 * owner, whether that is a component, an object, or something below a destroyed ancestor. What ran
 * is recorded by name in a journal.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/Scheduler.h"

namespace glim::test {
namespace {

using ::testing::ElementsAre;

// Drives a scheduler with no engine around it. The two integers serve just as owners: their
// addresses tell the calls apart and their values are never read.
class SchedulerTest : public ::testing::Test {
protected:
    // Names are literals: the scheduler keeps a view of them.
    void add(const void* owner, const char* name, double due) {
        scheduler.schedule(owner, name, due, [this, name] { ran.push_back(name); });
    }
    Scheduler scheduler;
    Journal ran;
    int a = 0;
    int b = 0;
};

TEST_F(SchedulerTest, RunsDueCallsByDueTimeThenByOrderMade) {
    add(&a, "late", 0.3);
    add(&a, "tieFirst", 0.2);
    add(&b, "early", 0.1);
    add(&b, "tieSecond", 0.2);
    add(&a, "notYet", 0.5);
    // A call due exactly at the given time runs too, so "late" at 0.3 is included. The two calls
    // due at 0.2 keep the order they were made in, although their owners differ.
    scheduler.runDue(0.3);
    EXPECT_THAT(ran, ElementsAre("early", "tieFirst", "tieSecond", "late"));
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_EQ(scheduler.nextDueTime(), 0.5);
}

TEST_F(SchedulerTest, CancelDropsOnlyThatOwnersCallsOfThatName) {
    add(&a, "spin", 1.0);
    add(&a, "spin", 2.0);
    add(&a, "stop", 1.0);
    add(&b, "spin", 1.0);
    // Both of this owner's "spin" calls go, the one due at 1.0 and the one due at 2.0.
    scheduler.cancel(&a, "spin");
    EXPECT_FALSE(scheduler.isScheduled(&a, "spin"));
    EXPECT_TRUE(scheduler.isScheduled(&a, "stop"));
    EXPECT_TRUE(scheduler.isScheduled(&b, "spin"));
    // This drops the remaining "stop", so the single "spin" that runs below belongs to the other
    // owner.
    scheduler.cancelAll(&a);
    scheduler.runDue(5.0);
    EXPECT_THAT(ran, ElementsAre("spin"));
    EXPECT_EQ(scheduler.nextDueTime(), std::nullopt);
}

TEST_F(SchedulerTest, CallsMadeWhileRunningWaitForTheNextPass) {
    // The call schedules itself again for time 0, which is already past. If a pass also took calls
    // made while it runs, runDue() would never return. The function captures itself by reference,
    // so it has to outlive the passes that run it.
    std::function<void()> again = [&] {
        ran.push_back("tick");
        scheduler.schedule(&a, "tick", 0.0, again);
    };
    scheduler.schedule(&a, "tick", 0.0, again);
    scheduler.runDue(1.0);
    EXPECT_THAT(ran, ElementsAre("tick"));
    scheduler.runDue(1.0);
    EXPECT_THAT(ran, ElementsAre("tick", "tick"));
}

TEST_F(SchedulerTest, ACallMayCancelALaterDueCall) {
    // Both calls are due in this pass, so a cancel has to reach calls that the running pass has
    // not come to yet, and still let the ones after them run.
    scheduler.schedule(&a, "first", 0.1, [&] {
        ran.push_back("first");
        scheduler.cancel(&b, "second");
    });
    add(&b, "second", 0.2);
    add(&b, "third", 0.3);
    scheduler.runDue(1.0);
    EXPECT_THAT(ran, ElementsAre("first", "third"));
}

using DelayedCalls = EngineFixture;

TEST_F(DelayedCalls, RunAfterTheirDelayInPlayTime) {
    Probe& owner = probe("owner");
    owner.invoke("moveMiddle", 0.3f, [&] { journal.push_back("moveMiddle"); });
    EXPECT_TRUE(owner.isInvoking("moveMiddle"));
    frames(17); // 0.283 s
    EXPECT_TRUE(owner.isInvoking("moveMiddle"));
    // Nineteen frames make about 0.317 s, past the delay of 0.3 s.
    frames(2);
    EXPECT_FALSE(owner.isInvoking("moveMiddle"));
    // Counting one name keeps the check independent of whatever else the journal holds.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "moveMiddle"), 1);
}

TEST_F(DelayedCalls, CancelInvokeByNameLeavesTheOthers) {
    Probe& owner = probe("owner");
    owner.invoke("OnLongPress", 0.1f, [&] { journal.push_back("OnLongPress"); });
    owner.invoke("other", 0.1f, [&] { journal.push_back("other"); });
    owner.cancelInvoke("OnLongPress");
    frames(10);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnLongPress"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "other"), 1);
}

TEST_F(DelayedCalls, DestroyingTheOwnerOrItsAncestorCancelsItsCalls) {
    Probe& parent = probe("parent");
    Probe& child = probe(parent.object(), "child");
    child.invoke("late", 0.1f, [&] { journal.push_back("late"); });
    // This call is owned by the object itself and not by a component on it; destroying the object
    // has to drop both kinds.
    engine.invoke(&parent.object(), "objectOwned", 0.1f, [&] { journal.push_back("objectOwned"); });
    Probe& bystander = probe("bystander");
    bystander.invoke("kept", 0.1f, [&] { journal.push_back("kept"); });
    parent.object().destroy();
    frames(10);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "objectOwned"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept"), 1);
}

TEST_F(DelayedCalls, ACallThatDestroysItsOwnerStopsItsOtherCalls) {
    Probe& owner = probe("owner");
    // Both calls fall due in the same frame and run in the order made, so the destroy happens
    // while the second is already due.
    owner.invoke("first", 0.1f, [&] { owner.object().destroy(); });
    owner.invoke("second", 0.1f, [&] { journal.push_back("second"); });
    frames(10);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second"), 0);
}

} // namespace
} // namespace glim::test

namespace glim::test {
namespace {

TEST_F(DelayedCalls, CallsMadeOnADestroyedBehaviourNeverRun) {
    struct Farewell : Behaviour {
        Journal* journal = nullptr;
        void onDestroy() override {
            // The pointer is copied into the call, so the call would not read the behaviour's own
            // member if it ever ran.
            invoke("afterDestroy", 0.0f, [j = journal] { j->push_back("afterDestroy"); });
        }
    };
    Probe& owner = probe("owner");
    Farewell& farewell = owner.object().addComponent<Farewell>();
    farewell.journal = &journal;
    owner.object().destroy();
    // Between the destroy and the end of the frame, someone still asks it for work.
    owner.invoke("late", 0.02f, [&] { journal.push_back("late"); });
    engine.tweens().value(&owner, 0.0f, 1.0f, 1.0f).onStep([&](float) { journal.push_back("tween"); });
    // Three frames make 0.05 s, more than both delays, so a call that had been accepted would have
    // run by now.
    frames(3);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "afterDestroy"), 0);
    // It may step in the frame of the destroy, while the object still exists; never after.
    EXPECT_LE(std::count(journal.begin(), journal.end(), "tween"), 1);
}

TEST_F(DelayedCalls, WorkOwnedThroughAnyBaseOfAComponentStopsWithIt) {
    // A game class that lists its pointer interface first: `this` is not its Component address.
    struct Hold : PointerHandler, Behaviour {};
    SceneObject& object = engine.root().createChild("hold");
    Hold& hold = object.addComponent<Hold>();
    engine.invoke(&hold, "OnLongPress", 0.1f, [&] { journal.push_back("OnLongPress"); });
    engine.tweens().value(&hold, 0.0f, 1.0f, 1.0f).onStep([&](float) { journal.push_back("tween"); });
    object.destroy();
    frames(10);
    // The tween was started before the destroy and is dropped with its owner, so here not even one
    // step is allowed.
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace glim::test
