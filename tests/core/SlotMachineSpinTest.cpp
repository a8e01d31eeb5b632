// The spin cycle: paying, the reels' timeline, autoplay and the interstitial pacing.
#include "platform/Image.h"
#include "platform/Text.h"
#include "core/PresentationQueue.h"
#include "platform/MemoryAdsSdk.h"
#include "services/AdsManager.h"
#include "SpinFixture.h"

namespace glim {
namespace {

using SlotMachineSpin = SpinFixture;

TEST_F(SlotMachineSpin, TheLineIsEvaluatedWhenTheRightReelStopsAndNotBefore) {
    launchPlayer(game);
    startLine(game, {0, 0, 0});
    EXPECT_EQ(pref("spins"), 99);
    EXPECT_FALSE(machine().isAbleToSpin);
    game.advance(2.20);
    EXPECT_EQ(pref("numberOfSpins"), 1000);
    EXPECT_EQ(pref("coins"), 50000);
    game.advance(0.03);  // 2.23 s: past 2.213
    EXPECT_EQ(pref("numberOfSpins"), 1001);
    EXPECT_EQ(pref("coins"), 53000);
    EXPECT_TRUE(machine().isAbleToSpin);
    EXPECT_EQ(visibleLine(), (std::array<int, 3>{0, 0, 0}));
    // Every strip is at rest on the shared rest height.
    const float rest = machine().positionsLeftScroll->originalPosition;
    for (SceneObject* strip : {machine().scrollerLeft, machine().scrollerMiddle, machine().scrollerRight})
        EXPECT_NEAR(strip->position().y, rest, 1e-3f);
}

TEST_F(SlotMachineSpin, ReelsStopInTurnWithTheirSound) {
    launchPlayer(game);
    startLine(game, {1, 2, 3});
    const auto stops = [&] { return game.audio().playCount("reelStop"); };
    game.advance(0.78);
    EXPECT_EQ(stops(), 0);
    game.advance(0.05);
    EXPECT_EQ(stops(), 1);  // left, 0.8 s
    game.advance(0.3);
    EXPECT_EQ(stops(), 2);  // middle, 1.1 s
    EXPECT_NEAR(machine().scrollerLeft->position().y, machine().positionsLeftScroll->originalPosition, 1e-3f);
    game.advance(1.1);
    EXPECT_EQ(stops(), 3);  // right, 2.213 s
    EXPECT_EQ(game.audio().playCount("reelSpin"), 1);
}

// The reels' chains are built on the first spin and run again after: a later spin moves the
// left reel's strips frame by frame exactly as the first did, and every strip comes to rest
// where it did.
TEST_F(SlotMachineSpin, ALaterSpinMovesTheStripsAsTheFirstDid) {
    launchPlayer(game);
    SlotMachine& m = machine();
    const SceneObject* strips[] = {m.scrollerLeft,   m.scrollerLeftEnd,   m.scrollerMiddle,
                                   m.scrollerMiddleEnd, m.scrollerRight, m.scrollerRightEnd};
    auto spin = [&] {
        std::vector<float> left;
        startLine(game, {1, 2, 3});
        // From the frame the reels first move: a spin after a presentation starts a frame later.
        const float start = m.scrollerLeft->localPosition().y;
        // A hundred frames take the left reel to rest; the right one stops by the next fifty.
        for (int frame = 0; frame < 160 && left.size() < 200; ++frame) {
            if (!left.empty() || m.scrollerLeft->localPosition().y != start) {
                left.push_back(m.scrollerLeft->localPosition().y);
                left.push_back(m.scrollerLeftEnd->localPosition().y);
            }
            game.frame();
        }
        for (int frame = 0; frame < 50; ++frame) game.frame();
        EXPECT_TRUE(m.isAbleToSpin);
        std::vector<float> rest;
        for (const SceneObject* strip : strips) rest.push_back(strip->localPosition().y);
        game.advance(2.0);
        return std::pair{left, rest};
    };
    const auto first = spin();
    for (int again = 0; again < 2; ++again) {
        const auto later = spin();
        EXPECT_EQ(later.first, first.first);
        EXPECT_EQ(later.second, first.second);
    }
}

TEST_F(SlotMachineSpin, TooLittleManaStartsNothing) {
    struct Case {
        std::int32_t mana;
        std::int32_t betIndex;
        bool runs;
        std::int32_t manaAfter;
    };
    for (const Case c : {Case{2, 2, false, 2}, Case{3, 2, true, 0}, Case{0, 0, false, 0}, Case{1, 0, true, 0}}) {
        testing::GameHarness fresh;
        fresh.prefs().setString("hasInited", "true");
        fresh.prefs().setInt("coinProgressionIndex", 3);  // bets 100, 200, 300
        fresh.prefs().setInt("numberOfSpins", 1000);
        fresh.prefs().setInt("spins", c.mana);
        fresh.prefs().setInt("currentMultiplierIndex", c.betIndex);
        fresh.launch();
        fresh.tap("spinButton");
        EXPECT_EQ(fresh.slotMachine().isAbleToSpin, !c.runs) << c.mana;
        fresh.advance(2.5);
        EXPECT_EQ(fresh.prefs().getInt("spins") - (c.runs ? fresh.slotMachine().lastPayLine.spins : 0), c.manaAfter)
            << c.mana;
        EXPECT_EQ(fresh.prefs().getInt("numberOfSpins"), c.runs ? 1001 : 1000) << c.mana;
    }
}

TEST_F(SlotMachineSpin, AScriptAppliesAgainAfterAnUnpaidAttempt) {
    game.prefs().setString("hasInited", "true");
    game.prefs().setInt("spins", 0);
    game.prefs().setInt("numberOfSpins", 20);  // scripted: three mana symbols
    game.launch();
    game.tap("spinButton");
    game.advance(2.5);
    EXPECT_EQ(pref("numberOfSpins"), 20);
    game.prefs().setInt("spins", 5);
    game.tap("spinButton");
    game.advance(2.5);
    EXPECT_EQ(visibleLine(), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(pref("spins"), 4 + 6);
    EXPECT_EQ(pref("numberOfSpins"), 21);
}

TEST_F(SlotMachineSpin, TheScriptShapesTheFirstSpins) {
    game.launch();  // a new player
    game.tap("spinButton");
    game.advance(2.5);
    EXPECT_EQ(visibleLine(), (std::array<int, 3>{4, 4, 4}));
    EXPECT_EQ(pref("ShibacoinCount"), 3000);
    game.tap("spinButton");  // count 1: symbol 2 on the left and middle only
    game.advance(2.5);
    EXPECT_EQ(visibleLine()[0], 2);
    EXPECT_EQ(visibleLine()[1], 2);
}

TEST_F(SlotMachineSpin, AResetKeepsTheWindowAndRedrawsTheRest) {
    launchPlayer(game);
    spinLine(game, {3, 1, 2});
    Scroller& left = *machine().positionsLeftScroll;
    const auto n = left.positions.size();
    const int shown[3] = {static_cast<int>(left.positions[0]->position), static_cast<int>(left.positions[1]->position),
                          static_cast<int>(left.positions[2]->position)};
    machine().resetRollers();
    EXPECT_EQ(static_cast<int>(left.positions[n - 3]->position), shown[0]);
    EXPECT_EQ(static_cast<int>(left.positions[n - 2]->position), shown[1]);
    EXPECT_EQ(static_cast<int>(left.positions[n - 1]->position), shown[2]);
    // The end strip fills the window again; the main strip waits above it.
    EXPECT_NEAR(left.scrollerEnd->position().y, left.originalPosition, 1e-3f);
    EXPECT_NEAR(left.scroller->position().y, left.GetResetPosition(), 1e-3f);
    // A redraw never touches the end strip.
    const int endBefore = static_cast<int>(left.positions[n - 1]->position);
    left.GetRandomPositionsExceptStart(left.positions);
    EXPECT_EQ(static_cast<int>(left.positions[n - 1]->position), endBefore);
}

TEST_F(SlotMachineSpin, AutoplayRunsUntilReleasedPlusTheSpinAlreadyDue) {
    // The second spin's ad would hold the reels until closed: that pause is the session test's.
    game.settings().noAds = true;
    launchPlayer(game);
    game.press("spinButton");
    game.advance(0.55);  // held: autoplay
    EXPECT_TRUE(machine().playAuto);
    game.release("spinButton");
    game.advance(2.5 + 1.0 + 2.5);
    EXPECT_EQ(pref("numberOfSpins"), 1002);
    // Tap during the one-second pause: autoplay is off, the spin already due still runs.
    game.advance(2.3);
    game.tap("spinButton");
    EXPECT_FALSE(machine().playAuto);
    const std::int32_t counted = pref("numberOfSpins");
    game.advance(6.0);
    EXPECT_EQ(pref("numberOfSpins"), counted + 1);
    game.advance(6.0);
    EXPECT_EQ(pref("numberOfSpins"), counted + 1);
}

// The counter says when a spin's interstitial is due; it comes before the reels start, and only
// a minute after the previous ad. The timed one is kept away here.
TEST_F(SlotMachineSpin, AnInterstitialComesOnTheSecondSpinAndEveryTenthAfter) {
    launchPlayer(game);
    AdsManager& ads = *AdsManager::Instance();
    ads.nextUpdate = std::numeric_limits<std::int32_t>::max();
    auto& sdk = dynamic_cast<MemoryAdsSdk&>(game.engine().ads());
    std::vector<std::size_t> after;
    for (int i = 0; i < 13; ++i) {
        if (i == 11) game.advance(PresentationQueue::kAdSpacingSeconds);
        if (i == 1) {
            // Paid, and the reels wait for the ad to close.
            machine().resetRollers();
            machine().startRoll();
            ASSERT_TRUE(sdk.showing());
            game.advance(3.0);
            EXPECT_EQ(pref("numberOfSpins"), 1001);
            EXPECT_TRUE(machine().spinInFlight().has_value());
            sdk.showing()->close(false);
            game.advance(2.5);
            EXPECT_EQ(pref("numberOfSpins"), 1002);
        } else {
            spinLine(game, {0, 1, 2});
        }
        after.push_back(ads.interstitialRequestCount());
    }
    EXPECT_EQ(after[0], 0u);
    EXPECT_EQ(after[1], 1u);
    EXPECT_EQ(after[10], 1u);
    EXPECT_EQ(after[11], 2u);

    // Due again within a minute of the last ad: none, and the reels run at once.
    ads.counter = ads.SHOW_COUNTER_ON - 1;
    startLine(game, {0, 1, 2});
    EXPECT_FALSE(machine().spinWaitsForAd());
    game.advance(2.5);
    EXPECT_EQ(ads.interstitialRequestCount(), 2u);
    EXPECT_EQ(pref("numberOfSpins"), 1014);
}

TEST_F(SlotMachineSpin, NoAdsShowsNoInterstitial) {
    game.settings().noAds = true;
    launchPlayer(game);
    for (int i = 0; i < 3; ++i) spinLine(game, {0, 1, 2});
    EXPECT_EQ(AdsManager::Instance()->interstitialRequestCount(), 0u);
}

TEST_F(SlotMachineSpin, EachSpinReplacesTheFullManaNotification) {
    launchPlayer(game);
    spinLine(game, {0, 1, 2});
    spinLine(game, {0, 1, 2});
    const auto pending = game.notifications().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, pref("lastSpinFullNotificationSentId"));
    EXPECT_EQ(pending[0].notification.title, "Full Mana");
    EXPECT_EQ(pending[0].channelId, "channel_id");
}

TEST_F(SlotMachineSpin, TheSpinButtonLooksUnavailableWhileTheManaDoesNotCoverTheBet) {
    game.prefs().setInt("coinProgressionIndex", 3);  // bets 100, 200, 300
    game.prefs().setInt("currentMultiplierIndex", 0);
    launchPlayer(game);
    game.prefs().setInt("spins", 2);
    game.frame();
    const Image& look = *game.object("spinButton").getComponent<Image>();
    const auto greyed = [&] { return look.color().r < 1.0f; };
    EXPECT_FALSE(greyed());

    tapInAFrame("increaseMultiplierButton");  // 200: covered
    EXPECT_FALSE(greyed());
    tapInAFrame("increaseMultiplierButton");  // 300: 3 mana, 2 held
    EXPECT_TRUE(greyed());
    EXPECT_TRUE(game.object("spinButton").activeInHierarchy());
    EXPECT_EQ(look.color().a, 1.0f);
    game.prefs().setInt("spins", 3);  // mana from anywhere brings it back
    game.frame();
    EXPECT_FALSE(greyed());

    tapInAFrame("decreaseMultiplierButton");
    tapInAFrame("decreaseMultiplierButton");  // back to 100
    game.prefs().setInt("spins", 1);
    game.frame();
    startLine(game, {1, 1, 1});  // pays the last mana...
    game.frame();
    EXPECT_TRUE(greyed());
    game.advance(2.5);  // ...and wins six
    EXPECT_FALSE(greyed());
}

// The window draws the frame that paid or paid out and may then sleep: the look is right at
// the end of that very frame, also when the reels' timer pays out after the frame's updates.
TEST_F(SlotMachineSpin, TheSpinButtonLookIsRightInTheFrameThatPaysOrPaysOut) {
    launchPlayer(game);
    game.prefs().setInt("spins", 1);
    game.frame();
    machine().rig(3, 1);  // three mana symbols: six mana back
    tapInAFrame("spinButton");  // pays the last mana
    ASSERT_FALSE(machine().isAbleToSpin);
    EXPECT_TRUE(spinButtonGreyed());
    while (machine().spinInFlight()) game.frame();
    EXPECT_EQ(pref("spins"), 6);
    EXPECT_FALSE(spinButtonGreyed());
}

} // namespace
} // namespace glim
