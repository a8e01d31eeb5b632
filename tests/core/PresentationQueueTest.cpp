// The queue of what is over the reels: one at a time in the stated order, held while the reels
// turn, the clear signal, and the rule the ads follow.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/PresentationQueue.h"

namespace glim {
namespace {

class PresentationQueueTest : public ::testing::Test {
protected:
    // A presentation that records its showing and stays up until the test takes it down.
    void ask(PresentationKind kind, bool expectAccepted = true) {
        const bool accepted = queue.request(
            kind, [this, kind] { log.push_back(std::string(presentationKindName(kind))); up[kind] = true; },
            [this, kind] { return up[kind]; });
        EXPECT_EQ(accepted, expectAccepted) << presentationKindName(kind);
    }
    void takeDown(PresentationKind kind) {
        up[kind] = false;
        queue.update();
    }
    std::string listing() {
        std::string text;
        for (const auto& entry : queue.entries())
            text += std::string(entry.shown ? "shown " : "queued ") + std::string(presentationKindName(entry.kind)) + ";";
        return text;
    }

    double now = 120.0;
    PresentationQueue queue{[this] { return now; }};
    std::vector<std::string> log;
    std::map<PresentationKind, bool> up;
};

TEST_F(PresentationQueueTest, ShowsOneAtATimeByPriorityThenByArrival) {
    int clears = 0;
    queue.onClear.addListener([&clears] { ++clears; });
    queue.hold();
    ask(PresentationKind::Rating);
    ask(PresentationKind::UnlockGuidance);
    ask(PresentationKind::ChallengePopup);
    ask(PresentationKind::WinBanner);
    ask(PresentationKind::RewardPopup);
    EXPECT_TRUE(log.empty()) << "nothing shows while the reels turn";
    EXPECT_EQ(listing(), "queued winBanner;queued rewardPopup;queued challengePopup;queued unlockGuidance;queued rating;");
    queue.release();
    EXPECT_EQ(listing(), "shown winBanner;queued rewardPopup;queued challengePopup;queued unlockGuidance;queued rating;");
    queue.update();
    EXPECT_EQ(log.size(), 1u) << "the shown one is still up";
    for (PresentationKind kind : {PresentationKind::WinBanner, PresentationKind::RewardPopup,
                                  PresentationKind::ChallengePopup, PresentationKind::UnlockGuidance}) {
        EXPECT_FALSE(queue.clear());
        takeDown(kind);
    }
    EXPECT_EQ(clears, 0);
    takeDown(PresentationKind::Rating);
    EXPECT_TRUE(queue.clear());
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"winBanner", "rewardPopup", "challengePopup", "unlockGuidance", "rating"}));
    // Equal priorities keep their order of arrival.
    ask(PresentationKind::DailyOffer);
    ask(PresentationKind::WelcomePackage);
    EXPECT_EQ(listing(), "shown dailyOffer;queued welcomePackage;");
}

TEST_F(PresentationQueueTest, AnAskingPopupIsAnnouncedAndAClosedCallbackRunsOnceItIsDown) {
    std::vector<PresentationKind> asked;
    queue.onAsksToAct.addListener([&asked](PresentationKind kind) { asked.push_back(kind); });
    int closed = 0;
    ASSERT_TRUE(queue.request(PresentationKind::SpinAd, [] {}, {}, [&closed] { ++closed; }));
    EXPECT_EQ(closed, 0) << "the spin waits for the next frame's look at the ad";
    queue.update();
    EXPECT_EQ(closed, 1);
    ask(PresentationKind::LevelUp);
    ask(PresentationKind::Rating);
    takeDown(PresentationKind::LevelUp);
    EXPECT_EQ(asked, std::vector<PresentationKind>{PresentationKind::LevelUp});

    // A spin's press clears what is down without showing the next, so its own ad goes first.
    ask(PresentationKind::ChallengePopup);
    up[PresentationKind::Rating] = false;
    queue.dropFinished();
    EXPECT_EQ(listing(), "queued challengePopup;");
    now += PresentationQueue::kAdSpacingSeconds;
    ask(PresentationKind::SpinAd);
    EXPECT_EQ(listing(), "shown spinAd;queued challengePopup;");
}

TEST_F(PresentationQueueTest, AdsKeepTheirDistance) {
    now = 30.0;
    ask(PresentationKind::CollectAd, false);  // the first minute of a run
    ask(PresentationKind::SpinAd);            // the counter's ad keeps its place
    takeDown(PresentationKind::SpinAd);
    now = 80.0;
    ask(PresentationKind::CollectAd, false);  // within a minute of the spin ad
    now = 200.0;
    ask(PresentationKind::ChallengePopup);
    ask(PresentationKind::CollectAd);
    takeDown(PresentationKind::ChallengePopup);
    takeDown(PresentationKind::CollectAd);
    now = 300.0;
    ask(PresentationKind::SpinAd);
    takeDown(PresentationKind::SpinAd);
    EXPECT_EQ(log, (std::vector<std::string>{"spinAd", "challengePopup", "collectAd", "spinAd"}));
}

TEST_F(PresentationQueueTest, TheTimedAdWaitsForAQuietScreenAndComesOncePerClearScreen) {
    ask(PresentationKind::RewardPopup);
    ask(PresentationKind::TimedAd);
    ask(PresentationKind::TimedAd, false);  // one waits at a time
    takeDown(PresentationKind::RewardPopup);
    EXPECT_EQ(listing(), "queued timedAd;") << "not straight after a collect";
    EXPECT_FALSE(queue.clear());
    queue.hold();
    now += 5.0;
    queue.update();
    EXPECT_EQ(listing(), "queued timedAd;") << "never while the reels turn";
    queue.release();
    now += 0.5;
    queue.update();
    EXPECT_EQ(listing(), "queued timedAd;");
    now += 0.6;
    queue.update();
    EXPECT_EQ(listing(), "shown timedAd;");
    takeDown(PresentationKind::TimedAd);
    EXPECT_TRUE(queue.clear());
    // Due again too soon: dropped when its turn comes.
    now += 10.0;
    ask(PresentationKind::TimedAd);
    now += 2.0;
    queue.update();
    queue.update();
    EXPECT_TRUE(queue.clear());
    EXPECT_EQ(log, (std::vector<std::string>{"rewardPopup", "timedAd"}));
}

} // namespace
} // namespace glim
