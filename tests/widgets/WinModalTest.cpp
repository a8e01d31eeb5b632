// The win banner: the star group by the size of the win, and showing and hiding through its
// animation states with the banner's object put away once hidden.
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "widgets/WidgetScene.h"
#include "widgets/WinModal.h"

namespace glim::test {
namespace {

// Holds the banner with short Show and Hide clips and its object switched off. No frame runs
// during setup, so each test decides when time moves.
class WinModalTest : public WidgetScene {
protected:
    void SetUp() override {
        SceneObject& object = engine.root().createChild("winModal");
        modal = &object.addComponent<WinModal>();
        animator = &object.addComponent<Animator>();
        AnimationClip show;
        show.duration = 0.4f;
        animator->addState("Show", show);
        AnimationClip hide;
        hide.duration = 0.3f;
        animator->addState("Hide", hide);
        modal->twoStars = &object.createChild("twoStars");
        modal->threeStars = &object.createChild("threeStars");
        modal->fourStars = &object.createChild("fourStars");
        modal->fiveStars = &object.createChild("fiveStars");
        object.setActive(false);
    }

    // Gives the number of stars of the single active group, 0 when none is active and -1 when
    // several are. With only threeStars on, i is 1 and the result is 3; a second active group
    // turns it to -1, and it stays there.
    [[nodiscard]] int starsShown() const {
        const SceneObject* groups[] = {modal->twoStars, modal->threeStars, modal->fourStars, modal->fiveStars};
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            if (groups[i]->activeSelf()) shown = shown == 0 ? i + 2 : -1;
        return shown;
    }

    WinModal* modal = nullptr;
    Animator* animator = nullptr;
};

TEST_F(WinModalTest, PicksOneStarGroupBySizeOfTheWin) {
    struct Case {
        float timesWon;
        int stars;
    };
    // The upper bounds belong to the lower group: 6 is still two stars, 11 three and 140 four. The
    // last 2.0 follows a five-star win and shows that the larger group is switched off again.
    for (const Case c : {Case{2.0f, 2}, Case{6.0f, 2}, Case{6.5f, 3}, Case{11.0f, 3}, Case{11.01f, 4}, Case{140.0f, 4},
                         Case{141.0f, 5}, Case{2.0f, 2}}) {
        modal->UpdateData(c.timesWon);
        EXPECT_EQ(starsShown(), c.stars) << c.timesWon;
        EXPECT_FALSE(modal->hidden());
        EXPECT_EQ(animator->currentState(), "Show");
    }
}

TEST_F(WinModalTest, ASmallWinChangesNothing) {
    modal->UpdateData(1.9f);
    EXPECT_TRUE(modal->hidden());
    EXPECT_FALSE(modal->object().activeSelf());
    EXPECT_EQ(animator->currentState(), "");
    // The four groups are active as created, so finding them that way shows that a win of 1.9
    // leaves them untouched.
    for (const SceneObject* group : {modal->twoStars, modal->threeStars, modal->fourStars, modal->fiveStars})
        EXPECT_TRUE(group->activeSelf()) << group->name();
}

TEST_F(WinModalTest, HidePlaysOnceAndPutsTheBannerAway) {
    // Hidden from the start: hiding does nothing.
    modal->Hide();
    EXPECT_EQ(animator->currentState(), "");

    modal->Show();
    ASSERT_TRUE(modal->object().activeSelf());
    frames(30);
    modal->Hide();
    EXPECT_EQ(animator->currentState(), "Hide");
    frames(6);
    const float into = animator->stateTime();
    ASSERT_GT(into, 0.0f);
    // A second call does not restart the clip.
    modal->Hide();
    EXPECT_FLOAT_EQ(animator->stateTime(), into);
    EXPECT_TRUE(modal->object().activeSelf());
    // Six frames used 0.1 s of the 0.3 s Hide clip; half a second more runs past its end, and only
    // then is the object switched off.
    advance(0.5);
    EXPECT_FALSE(modal->object().activeSelf());
}

TEST_F(WinModalTest, ShowReplaysAndCancelsAHideInProgress) {
    modal->Show();
    frames(30);
    modal->Show();
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    modal->Hide();
    frames(3);
    modal->Show();
    // Long enough for the 0.3 s Hide clip to have ended, so a put-away left pending by Hide would
    // show here.
    advance(1.0);
    EXPECT_TRUE(modal->object().activeSelf());
    EXPECT_FALSE(modal->hidden());
}

} // namespace
} // namespace glim::test
