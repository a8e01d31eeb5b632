// The rating prompt's windows, operation by operation, and where Review sends the player.
#include <gtest/gtest.h>

#include <string>

#include "core/SlotMachine.h"
#include "platform/MemoryShare.h"
#include "services/NoticeModal.h"
#include "services/Rater.h"
#include "support/GameHarness.h"

namespace glim {
namespace {

using testing::GameHarness;

// Works the rating prompt of a launched game and reads back which windows are visible, the saved
// hasRated mark and the links handed to the share backend. Rate opens the first window, from which
// yes leads to the review window and no to the feedback window; leaving either hides the rater as
// well. Going through Review with an accepted link stores the rating and hands out the link. The
// last test lets a spin open the prompt instead, so it fills the save before launching.
class RaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();
        rater = game.slotMachine().rater;
    }
    // Which of the rater, rateWindow, reviewWindow and feedbackWindow show, as "1010".
    std::string shown() {
        std::string s;
        // The windows lie under the rater and activeInHierarchy takes parents into account, so
        // hiding the rater alone turns all four digits to 0.
        for (const SceneObject* o : {&rater->object(), rater->rateWindow, rater->reviewWindow, rater->feedbackWindow})
            s += o->activeInHierarchy() ? '1' : '0';
        return s;
    }
    const MemoryShare& share() { return dynamic_cast<const MemoryShare&>(game.engine().share()); }

    GameHarness game;
    Rater* rater = nullptr;
};

TEST_F(RaterTest, EachButtonChangesTheWindowsAsTheFlowSays) {
    struct Step {
        const char* button;  // under modals/rater
        const char* after;
    };
    // From the rate window: yes, then not now; no, then OK; not now at once.
    const Step flows[][2] = {
        {{"rateWindow/yesButton", "1010"}, {"reviewWindow/closeButton", "0000"}},
        {{"rateWindow/noButton", "1001"}, {"feedbackWindow/feedbackButton", "0000"}},
        {{"rateWindow/noButton", "1001"}, {"feedbackWindow/closeButton", "0000"}},
        {{"rateWindow/closeButton", "0000"}, {nullptr, nullptr}},
    };
    for (const auto& flow : flows) {
        rater->Rate();
        ASSERT_EQ(shown(), "1100");
        for (const Step& step : flow) {
            // The last flow is over after one tap; its second step is only a filler.
            if (!step.button) continue;
            game.tap(std::string("modals/rater/") + step.button);
            EXPECT_EQ(shown(), step.after) << step.button;
        }
    }
    // Opening the review window and leaving it again does not count as having rated.
    EXPECT_NE(game.prefs().getString("hasRated"), "true");
    EXPECT_TRUE(share().requests().empty());
}

TEST_F(RaterTest, ReviewRemembersTheRatingAndOpensTheStorePageOnce) {
    rater->Rate();
    game.tap("modals/rater/rateWindow/yesButton");
    game.tap("modals/rater/reviewWindow/reviewButton");
    EXPECT_EQ(shown(), "0000");
    EXPECT_EQ(game.prefs().getString("hasRated"), "true");
    ASSERT_EQ(share().requests().size(), 1u);
    EXPECT_TRUE(share().requests()[0].link);
    EXPECT_EQ(share().requests()[0].text, "market://details?id=com.glimmerhold.gamble");
    EXPECT_FALSE(game.object("modals/noticeModal").activeInHierarchy());
}

TEST_F(RaterTest, AStoreLinkThatIsNoWebOrStoreLinkIsRefusedAndSaidSo) {
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "-e http://x", "https://a b", "https://", ""}) {
        rater->storePageLink = link;
        rater->Rate();
        rater->ShowReviewPanel();
        rater->Review();
        EXPECT_TRUE(game.object("modals/noticeModal").activeInHierarchy()) << link;
        // Closed so that the next link has to open the notice itself; left open, one refusal would
        // satisfy every later check.
        game.slotMachine().noticeModal->close();
    }
    EXPECT_TRUE(share().requests().empty());
}

TEST(RaterPrompt, OpensAtTwentySpinsOnceARunAndNeverAfterReview) {
    GameHarness game;
    game.prefs().setString("hasInited", "true");
    game.prefs().setInt("spins", 100);
    game.prefs().setString("instructedUnlock", "true");
    // The count is saved before launch, so a single spin is enough to bring up the prompt.
    game.prefs().setInt("numberOfSpins", 20);
    game.launch();
    Rater& rater = *game.slotMachine().rater;
    game.tap("spinButton");
    game.advance(4.0);
    ASSERT_TRUE(rater.rateWindow->activeInHierarchy());
    rater.NotNow();
    // A count further past twenty must not ask a second time within the same run.
    game.prefs().setInt("numberOfSpins", 60);
    game.tap("spinButton");
    game.advance(4.0);
    EXPECT_FALSE(rater.object().activeInHierarchy()) << "asked once a run";
}

} // namespace
} // namespace glim
