/*
 * Exercises the tween engine: easing curves, chains of links that pass leftover time on, chains
 * kept and run again, cancelling, and reuse of ended tweens. The tests start tweens for an owner,
 * advance them with steps of chosen length, and compare the values reported and the completions
 * noted in a journal. Step lengths are often picked so that a link ends inside a step, because
 * that is where the order of reports, completions and cancels matters.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/Ease.h"
#include "platform/Tweens.h"

namespace glim::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// An easing with the progress expected at a quarter, half and three quarters of its time.
struct EaseCase {
    Ease ease;
    float quarter;
    float half;
    float threeQuarters;
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAtFromEndsAtToAndFollowsItsCurve) {
    const EaseCase c = GetParam();
    // The ends must come out as from and to, whatever the curve, or a finished tween would stop
    // short of its target.
    EXPECT_FLOAT_EQ(ease(c.ease, 10.0f, 20.0f, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(ease(c.ease, 10.0f, 20.0f, 1.0f), 20.0f);
    EXPECT_NEAR(easeProgress(c.ease, 0.25f), c.quarter, 1e-6);
    EXPECT_NEAR(easeProgress(c.ease, 0.5f), c.half, 1e-6);
    EXPECT_NEAR(easeProgress(c.ease, 0.75f), c.threeQuarters, 1e-6);
}

// The values follow from the cubes. At a quarter, InCubic gives 0.25^3 = 0.015625 and OutCubic
// gives 1 - 0.75^3 = 0.578125. InOutCubic gives 4 * 0.25^3 = 0.0625 there, and its second half
// mirrors the first, hence 0.9375.
INSTANTIATE_TEST_SUITE_P(Eases, EaseCurve,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f, 0.75f},
                                           EaseCase{Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
                                           EaseCase{Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
                                           EaseCase{Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f}));

// Steps the tweens by hand with no engine. The two integers lend their addresses as owners.
class TweensTest : public ::testing::Test {
protected:
    Tweens tweens;
    std::vector<float> steps;
    Journal journal;
    int owner = 0;
    int other = 0;
};

TEST_F(TweensTest, AFloatTweenStepsEachFrameAndCompletesOnceAtItsEndValue) {
    tweens.value(&owner, 0.0f, 100.0f, 1.0f)
        .setEase(Ease::InCubic)
        .onStep([&](float v) { steps.push_back(v); })
        .onComplete([&] { journal.push_back("done"); });
    // Four steps fill the second; the fifth finds the tween gone, so it adds neither a value nor a
    // second "done". The first value is 100 * 0.25^3 = 1.5625.
    for (int i = 0; i < 5; ++i) tweens.step(0.25f);
    EXPECT_THAT(steps, Pointwise(FloatNear(1e-3f), std::vector<float>{1.5625f, 12.5f, 42.1875f, 100.0f}));
    EXPECT_THAT(journal, ElementsAre("done"));
    EXPECT_FALSE(tweens.isTweening(&owner));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweensTest, AVectorTweenMovesEveryAxis) {
    std::vector<Vec3> seen;
    tweens.value(&owner, Vec3{0.0f, 10.0f, -4.0f}, Vec3{100.0f, 30.0f, 4.0f}, 2.0f)
        .setEase(Ease::OutCubic)
        .onStep([&](Vec3 v) { seen.push_back(v); });
    tweens.step(1.0f);
    tweens.step(1.0f);
    ASSERT_EQ(seen.size(), 2u);
    // Halfway through, OutCubic has made 0.875 of the way on each axis: y goes from 10 to 10 + 20
    // * 0.875 = 27.5, and z from -4 to -4 + 8 * 0.875 = 3.
    EXPECT_FLOAT_EQ(seen[0].x, 87.5f);
    EXPECT_FLOAT_EQ(seen[0].y, 27.5f);
    EXPECT_FLOAT_EQ(seen[0].z, 3.0f);
    EXPECT_EQ(seen[1], (Vec3{100.0f, 30.0f, 4.0f}));
}

TEST_F(TweensTest, AZeroDurationTweenLandsAtItsEndInOneStep) {
    // With no duration there is nothing to divide the elapsed time by, so the tween goes straight
    // to its end and never reports its start value.
    tweens.value(&owner, 3.0f, 7.0f, 0.0f).onStep([&](float v) { steps.push_back(v); });
    tweens.step(0.016f);
    EXPECT_THAT(steps, ElementsAre(7.0f));
}

TEST_F(TweensTest, ChainingStartsFromTheEndValueAndCarriesLeftoverTime) {
    // then() returns the new link, so the second completion belongs to that link and not to the
    // first.
    tweens.value(&owner, 0.0f, 10.0f, 0.5f)
        .onStep([&](float v) { steps.push_back(v); })
        .onComplete([&] { journal.push_back("first"); })
        .then(20.0f, 0.5f)
        .onComplete([&] { journal.push_back("second"); });
    tweens.step(0.4f);
    // This step reports twice: 10 as the first link ends, then 10 + 10 * 0.3 / 0.5 = 16 from the
    // second.
    tweens.step(0.4f); // 0.1 s of the first link is left; 0.3 s go into the second
    tweens.step(0.4f);
    EXPECT_THAT(steps, Pointwise(FloatNear(1e-4f), std::vector<float>{8.0f, 10.0f, 16.0f, 20.0f}));
    EXPECT_THAT(journal, ElementsAre("first", "second"));
    EXPECT_FALSE(tweens.isTweening(&owner));
}

TEST_F(TweensTest, ALongFrameFinishesSeveralShortLinks) {
    Tween& head = tweens.value(&owner, 0.0f, 1.0f, 0.1f).onStep([&](float v) { steps.push_back(v); });
    head.then(2.0f, 0.1f);
    // then() on the head adds to the end of the whole chain, even when the head already has a link
    // after it.
    head.then(3.0f, 1.0f); // appended after the second link
    // The two short links use 0.2 s and leave 0.5 s for the last, which gets halfway from 2 to 3.
    // The ends of both short links are still reported.
    tweens.step(0.7f);
    EXPECT_THAT(steps, Pointwise(FloatNear(1e-4f), std::vector<float>{1.0f, 2.0f, 2.5f}));
}

// Links added by then() step with the callback their link had then: one given to a link later,
// the running one or one still waiting, is that link's alone.
TEST_F(TweensTest, AStepCallbackGivenAfterThenIsOnlyThatLinks) {
    std::vector<float> first;
    std::vector<float> middle;
    Tween& head = tweens.value(&owner, 0.0f, 1.0f, 1.0f).onStep([&](float v) { steps.push_back(v); });
    Tween& second = head.then(2.0f, 1.0f);
    head.then(3.0f, 1.0f);
    second.onStep([&](float v) { middle.push_back(v); });
    // This link takes the callback the head has now, not the one just given to the second link,
    // and it keeps it when the head gets another on the next line.
    head.then(4.0f, 1.0f);
    head.onStep([&](float v) { first.push_back(v); });

    std::vector<float> others;
    tweens.value(&other, 0.0f, 1.0f, 1.0f)
        .onStep([&](float v) { others.push_back(v); })
        .then(2.0f, 1.0f)
        .then(3.0f, 1.0f);
    // Each step ends exactly one link, so each value names the link that reported it: the first
    // and second went to their own callbacks, the third and fourth to the shared one.
    for (int i = 0; i < 4; ++i) tweens.step(1.0f);
    EXPECT_THAT(first, ElementsAre(1.0f));
    EXPECT_THAT(middle, ElementsAre(2.0f));
    EXPECT_THAT(steps, ElementsAre(3.0f, 4.0f));
    EXPECT_THAT(others, ElementsAre(1.0f, 2.0f, 3.0f));
}

// Only the value a frame ends on is placed; completions still run in order. A link whose next
// steps with a callback of its own reports its end, and so does one whose completion cancels.
TEST_F(TweensTest, APlacingChainSkipsOnlyTheEndsTheNextLinkCoversInTheSameFrame) {
    std::vector<float> own;
    Tween& head = tweens.value(&owner, 0.0f, 1.0f, 0.1f).onStep([&](float v) { steps.push_back(v); }).placesOnly();
    head.then(2.0f, 0.1f).onComplete([&] { journal.push_back("second"); });
    head.then(3.0f, 0.25f);
    head.then(4.0f, 0.25f);
    head.then(5.0f, 1.0f).onStep([&](float v) { own.push_back(v); });
    // The first two links take 0.2 s, and the 0.05 s left give 2 + 0.05 / 0.25 = 2.2. The ends 1
    // and 2 are skipped, yet the second link's completion still runs.
    tweens.step(0.25f); // ends the first two links inside the frame
    tweens.step(0.3f);  // ends the third and goes on into the fourth
    // The last link has its own callback, so it cannot place the value for the shared one. The
    // fourth link's end is therefore reported as 4.0 before the last one starts at 4.05.
    tweens.step(0.2f);  // ends the fourth and goes on into the last
    tweens.step(0.5f);
    EXPECT_THAT(steps, Pointwise(FloatNear(1e-4f), std::vector<float>{2.2f, 3.4f, 4.0f}));
    EXPECT_THAT(own, Pointwise(FloatNear(1e-4f), std::vector<float>{4.05f, 4.55f}));
    EXPECT_THAT(journal, ElementsAre("second"));

    steps.clear();
    tweens.value(&other, 0.0f, 1.0f, 0.1f)
        .onStep([&](float v) { steps.push_back(v); })
        .placesOnly()
        .onComplete([&] { tweens.cancel(&other); })
        .then(2.0f, 1.0f);
    tweens.step(0.25f);
    EXPECT_THAT(steps, ElementsAre(1.0f));
    EXPECT_FALSE(tweens.isTweening(&other));
}

// A chain kept and run again with new ends reports and completes as one built afresh with
// those ends: its eases, completions, placing and a link's own callback are as they were made.
TEST_F(TweensTest, AKeptChainRunAgainIsTheChainBuiltAfresh) {
    std::vector<float> own;
    KeptChainId kept;
    // Builds a chain of four links lasting 0.7 s in all, with a different ease, completion or
    // callback along it, so that a rerun losing one of them would show. keep() is called before
    // the other links are added, and they belong to the kept chain all the same.
    auto build = [&](float from, float to) -> Tween& {
        Tween& head = tweens.value(&owner, from, to, 0.1f)
                          .setEase(Ease::InCubic)
                          .setKey("Move")
                          .appendKey("Left")
                          .onStep([&](float v) { steps.push_back(v); })
                          .placesOnly();
        head.keep(kept);
        head.then(to + 1.0f, 0.1f).setEase(Ease::OutCubic).onComplete([&] { journal.push_back("second"); });
        head.then(to + 2.0f, 0.3f).onStep([&](float v) { own.push_back(v); });
        head.then(to + 3.0f, 0.2f);
        return head;
    };
    // The uneven steps add up to 0.9 s, enough to finish both the first chain of 0.7 s and the
    // rerun of 0.65 s, with links ending inside steps.
    auto run = [&] {
        for (const float dt : {0.05f, 0.2f, 0.15f, 0.2f, 0.3f}) tweens.step(dt);
    };
    build(0.0f, 1.0f);
    run();
    ASSERT_FALSE(tweens.isTweening(&owner));
    steps.clear();
    own.clear();
    journal.clear();

    Tween* again = tweens.rerun(kept, &owner, 5.0f, 6.0f, 0.2f);
    ASSERT_NE(again, nullptr);
    // rerun() sets the first link's ends and duration; each again() then gives the following link
    // a new end and duration, in the order the links were made. Eases and callbacks are not given
    // a second time.
    again->again(8.0f, 0.1f).again(9.0f, 0.25f).again(7.0f, 0.1f);
    run();
    const std::vector<float> rerunSteps = steps;
    const std::vector<float> rerunOwn = own;
    const Journal rerunJournal = journal;
    steps.clear();
    own.clear();
    journal.clear();

    // The reference chain has no key and is not kept, as neither bears on the values and
    // completions compared below.
    Tween& fresh = tweens.value(&owner, 5.0f, 6.0f, 0.2f)
                       .setEase(Ease::InCubic)
                       .onStep([&](float v) { steps.push_back(v); })
                       .placesOnly();
    fresh.then(8.0f, 0.1f).setEase(Ease::OutCubic).onComplete([&] { journal.push_back("second"); });
    fresh.then(9.0f, 0.25f).onStep([&](float v) { own.push_back(v); });
    fresh.then(7.0f, 0.1f);
    run();
    // Without this, two runs that reported nothing at all would count as equal.
    EXPECT_FALSE(steps.empty());
    EXPECT_EQ(rerunSteps, steps);
    EXPECT_EQ(rerunOwn, own);
    EXPECT_EQ(rerunJournal, journal);
}

// Only a finished chain comes back, once, for its owner; a cancel lets it go, and its name
// then finds nothing, even once another chain is kept in its place.
TEST_F(TweensTest, OnlyADoneKeptChainRunsAgainForItsOwner) {
    KeptChainId kept;
    tweens.value(&owner, 0.0f, 1.0f, 0.5f).setKey("Move").keep(kept).then(2.0f, 0.5f);
    EXPECT_EQ(tweens.rerun(kept, &owner, 0.0f, 1.0f, 0.5f), nullptr) << "still running";
    tweens.step(1.0f);
    EXPECT_EQ(tweens.rerun(kept, &other, 0.0f, 1.0f, 0.5f), nullptr);
    EXPECT_EQ(tweens.rerun(KeptChainId{}, &owner, 0.0f, 1.0f, 0.5f), nullptr);
    // The refused attempts above, for another owner or with an empty name, must not use the chain
    // up: it can still be rerun here.
    Tween* again = tweens.rerun(kept, &owner, 0.0f, 1.0f, 0.5f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(tweens.rerun(kept, &owner, 0.0f, 1.0f, 0.5f), nullptr) << "running again";
    KeptChainId same;
    again->keep(same);
    // Keeping a chain that is already kept returns the name it has, so names held elsewhere go on
    // working.
    EXPECT_EQ(same.chain, kept.chain) << "kept once, under its one name";
    EXPECT_EQ(same.use, kept.use);
    tweens.step(1.0f);

    // The chain has finished and nothing is running, but a cancel for its owner also gives up the
    // finished chains kept for it.
    tweens.cancel(&owner);
    EXPECT_EQ(tweens.rerun(kept, &owner, 0.0f, 1.0f, 0.5f), nullptr) << "let go by a cancel";
    KeptChainId next;
    tweens.value(&owner, 0.0f, 1.0f, 0.5f).setKey("Move").keep(next).then(2.0f, 0.5f);
    tweens.step(1.0f);
    EXPECT_EQ(tweens.rerun(kept, &owner, 0.0f, 1.0f, 0.5f), nullptr) << "another chain in its place";
    ASSERT_NE(tweens.rerun(next, &owner, 0.0f, 1.0f, 0.5f), nullptr);
    // The first link is over and the second is still under way, so the cancel that follows catches
    // the chain unfinished, and an unfinished chain is not kept for another run.
    tweens.step(0.75f);
    tweens.cancel(&owner);
    tweens.step(1.0f);
    EXPECT_EQ(tweens.rerun(next, &owner, 0.0f, 1.0f, 0.5f), nullptr) << "cut short";
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweensTest, CancelByKeyOrOwnerStopsWithoutCompleting) {
    tweens.value(&owner, 0.0f, 1.0f, 1.0f).setKey("spin").onComplete([&] { journal.push_back("spin"); });
    tweens.value(&owner, 0.0f, 1.0f, 1.0f).setKey("glow").onComplete([&] { journal.push_back("glow"); });
    tweens.value(&other, 0.0f, 1.0f, 1.0f).setKey("spin").onComplete([&] { journal.push_back("other"); });
    tweens.step(0.5f);
    tweens.cancel(&owner, "spin");
    // The owner's "glow" and the other owner's "spin" remain: a cancel by key needs both the owner
    // and the key to match.
    EXPECT_EQ(tweens.activeCount(), 2u);
    tweens.cancel(&other);
    EXPECT_FALSE(tweens.isTweening(&other));
    tweens.step(1.0f);
    EXPECT_THAT(journal, ElementsAre("glow"));
}

// The reels build their keys of parts; the whole key is what a cancel matches.
TEST_F(TweensTest, AKeyBuiltOfPartsIsTheWholeKey) {
    Tween& built = tweens.value(&owner, 0.0f, 1.0f, 1.0f).setKey("MoveCircle").appendKey("Left").appendKey("End");
    EXPECT_EQ(built.key(), "MoveCircleLeftEnd");
    built.onComplete([&] { journal.push_back("end"); });
    tweens.value(&owner, 0.0f, 1.0f, 1.0f).setKey("MoveCircle").appendKey("Left").onComplete([&] {
        journal.push_back("main");
    });
    // The cancel names a prefix of the first key and the whole of the second. Just the exact match
    // stops, so "end" still completes.
    tweens.cancel(&owner, "MoveCircleLeft");
    tweens.step(1.0f);
    EXPECT_THAT(journal, ElementsAre("end"));
}

TEST_F(TweensTest, CancellingInAStepCallbackSkipsCompletion) {
    tweens.value(&owner, 0.0f, 1.0f, 0.5f)
        .onStep([&](float) { tweens.cancel(&owner); })
        .onComplete([&] { journal.push_back("done"); })
        .then(2.0f, 0.5f);
    // The step is long enough to finish both links, so the cancel made in the callback has to be
    // noticed before the completion runs and before leftover time goes to the next link.
    tweens.step(1.0f);
    tweens.step(1.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweensTest, ATweenStartedFromACallbackBeginsOnTheNextStep) {
    tweens.value(&owner, 0.0f, 1.0f, 0.1f).onComplete([&] {
        tweens.value(&owner, 5.0f, 6.0f, 1.0f).onStep([&](float v) { steps.push_back(v); });
    });
    // The first tween leaves 0.4 s unused. The new one gets none of it, although it was made
    // during this step, and so the next 0.5 s takes it exactly halfway, to 5.5.
    tweens.step(0.5f);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(tweens.isTweening(&owner));
    tweens.step(0.5f);
    EXPECT_THAT(steps, ElementsAre(5.5f));
}

// Finished and cancelled tweens are handed out again: a new one must carry none of their key,
// ease, callbacks or chain.
TEST_F(TweensTest, ATweenMadeAfterOthersEndedKeepsNothingOfThem) {
    tweens.value(&owner, 0.0f, 1.0f, 0.1f)
        .setKey("old")
        .setEase(Ease::InCubic)
        .onStep([&](float) { journal.push_back("old step"); })
        .onComplete([&] { journal.push_back("old done"); })
        .then(2.0f, 0.1f);
    // This one is cancelled while its second link is still waiting, so the tweens handed out again
    // include links that never ran.
    tweens.value(&other, 0.0f, 1.0f, 1.0f).setKey("old").then(5.0f, 1.0f).onComplete([&] { journal.push_back("cut"); });
    tweens.cancel(&other);
    tweens.step(1.0f);
    ASSERT_EQ(tweens.activeCount(), 0u);
    // Clears what the old callbacks wrote, so a later entry can come just from a callback that
    // leaked into the new tween.
    journal.clear();

    tweens.value(&owner, 0.0f, 10.0f, 1.0f).onStep([&](float v) { steps.push_back(v); }).then(20.0f, 1.0f);
    // The new chain has no key of its own; if it had inherited "old", this would stop it.
    tweens.cancel(&owner, "old");
    tweens.step(0.5f);
    tweens.step(1.0f);
    tweens.step(1.0f);
    // The first value also shows that no ease was inherited: halfway is 5 in a straight line but
    // would be 1.25 with InCubic. The second step then ends the first link and goes halfway into
    // the next, giving 10 and 15.
    EXPECT_THAT(steps, Pointwise(FloatNear(1e-4f), std::vector<float>{5.0f, 10.0f, 15.0f, 20.0f}));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(tweens.isTweening(&owner));
}

using TweensInEngine = EngineFixture;

TEST_F(TweensInEngine, DestroyingTheOwnerStopsItsTweens) {
    Probe& owner = probe("owner");
    SceneObject& child = owner.object().createChild("child");
    float last = 0.0f;
    engine.tweens().value(&owner, 0.0f, 1.0f, 1.0f).onStep([&](float v) { last = v; });
    // This tween belongs to an object below the destroyed one, so it has to stop through its
    // ancestor.
    engine.tweens().value(&child, 0.0f, 1.0f, 1.0f).onStep([&](float v) { last = v; });
    frames(6);
    owner.object().destroy();
    // Read before another frame runs, while both tweens are about a tenth of the way. The 60
    // frames that follow would finish them, so any later step would change the value.
    const float atDestroy = last;
    frames(60);
    EXPECT_FLOAT_EQ(last, atDestroy);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

} // namespace
} // namespace glim::test
