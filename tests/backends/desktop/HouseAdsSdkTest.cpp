// The desktop's house ads: loading after a delay or failing, the interstitial's late close
// button, the rewarded video's countdown, and the game held still beneath a panel.
#include <gtest/gtest.h>

#include <memory>

#include "backends/desktop/HouseAdsSdk.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "platform/ModalLayer.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {
namespace {

// Fixture that plays simulated time: make() builds an SDK, engine and modal layer from the given
// options, and advance() runs frames instead of sleeping. A test must call make() first, as sdk,
// engine and modals are null until then.
class HouseAds : public ::testing::Test {
protected:
    void make(HouseAdsOptions options) {
        sdk = std::make_unique<HouseAdsSdk>(options);
        engine = std::make_unique<Engine>(Services{&prefs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, sdk.get()});
        modals = &ModalLayer::create(engine->root());
        sdk->attach(*engine, modals->object());
    }
    void advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number loses none: 1.9 s is 114 frames and 0.1 s is 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine->frame(1.0f / 60.0f);
    }
    [[nodiscard]] SceneObject* panel(std::string_view name) const { return modals->object().child(name); }
    void tapClose(SceneObject& shown) { shown.child("closeButton")->getComponent<Button>()->click(); }

    // Members are destroyed in reverse order, so the engine goes before the SDK and the prefs
    // whose pointers it was given.
    MemoryPrefs prefs;
    std::unique_ptr<HouseAdsSdk> sdk;
    std::unique_ptr<Engine> engine;
    ModalLayer* modals = nullptr;
};

TEST_F(HouseAds, AnAdLoadsAfterItsDelayOrNeverWhenSetToFail) {
    make({.loadSeconds = 2.0f});
    const auto ad = sdk->loadInterstitial("unit");
    int loaded = 0;
    ad->onAdLoaded.addListener([&loaded] { ++loaded; });
    advance(1.9);
    EXPECT_EQ(ad->state(), AdState::Loading);
    // 1.9 s and 0.2 s make 2.1 s, just past the 2 s delay.
    advance(0.2);
    EXPECT_EQ(ad->state(), AdState::Loaded);
    EXPECT_EQ(loaded, 1);

    make({.loadSeconds = 0.5f, .failToLoad = true});
    const auto failing = sdk->loadRewarded("unit");
    advance(1.0);
    EXPECT_EQ(failing->state(), AdState::FailedToLoad);
    // Showing an ad that failed to load must open no panel.
    failing->show();
    EXPECT_EQ(panel("houseRewardedVideo"), nullptr);
}

TEST_F(HouseAds, TheInterstitialCanBeClosedOnlyOnceItsCloseButtonAppears) {
    make({.loadSeconds = 0.0f, .closeAfterSeconds = 3.0f});
    const auto ad = sdk->loadInterstitial("unit");
    // Even with no delay the ad gets six frames to finish loading before it is shown.
    advance(0.1);
    int closed = 0;
    ad->onAdClosed.addListener([&closed] { ++closed; });
    ad->show();
    SceneObject* shown = panel("houseInterstitial");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(modals->top(), shown);
    advance(1.0);
    EXPECT_FALSE(shown->child("closeButton")->activeSelf());
    EXPECT_EQ(shown->child("countdownText")->getComponent<Text>()->text(), "You can close this in 2 s");
    // Escape neither closes it nor hides it early.
    modals->closeTop();
    EXPECT_TRUE(shown->activeSelf());
    // With the 1.0 s above the panel has been up for 3.1 s, just past its 3 s wait.
    advance(2.1);
    ASSERT_TRUE(shown->child("closeButton")->activeSelf());
    modals->closeTop();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ad->state(), AdState::Closed);
    // The state is Closed at once; the panel's removal is checked a few frames later.
    advance(0.1);
    EXPECT_EQ(panel("houseInterstitial"), nullptr);
}

TEST_F(HouseAds, TheVideoEarnsOnlyWhenItsCountdownEndsAndHoldsTheGameMeanwhile) {
    make({.loadSeconds = 0.0f, .videoSeconds = 5.0f});
    struct Case {
        const char* name;
        double watched;
        int earned;
    };
    // The two cases sit on either side of the 5 s video. They share one SDK and engine, so the
    // second also shows that an ad can be loaded and shown after an earlier one was closed.
    for (const Case c : {Case{"closed early", 4.5, 0}, Case{"watched to the end", 5.2, 1}}) {
        SCOPED_TRACE(c.name);
        const auto ad = sdk->loadRewarded("unit");
        advance(0.1);
        int earned = 0;
        ad->onUserEarnedReward.addListener([&earned] { ++earned; });
        const double playTime = engine->time();
        ad->show();
        SceneObject* shown = panel("houseRewardedVideo");
        ASSERT_NE(shown, nullptr);
        advance(c.watched);
        // 270 or 312 frames have run by now, yet play time must not have moved at all since before
        // show().
        EXPECT_DOUBLE_EQ(engine->time(), playTime);
        tapClose(*shown);
        EXPECT_EQ(earned, c.earned);
        advance(0.5);
        EXPECT_GT(engine->time(), playTime);
        EXPECT_FALSE(engine->isPlayTimeHeld());
    }
}

TEST_F(HouseAds, ARewardedVideoShowsItsCountdown) {
    make({.loadSeconds = 0.0f, .videoSeconds = 5.0f});
    const auto ad = sdk->loadRewarded("unit");
    advance(0.1);
    ad->show();
    advance(2.0);
    // The same Text is read twice: 2 s into a 5 s video leaves 3 s, and 5.1 s is past its end.
    const Text& countdown = *panel("houseRewardedVideo")->child("countdownText")->getComponent<Text>();
    EXPECT_EQ(countdown.text(), "Reward in 3 s");
    advance(3.1);
    EXPECT_EQ(countdown.text(), "Reward earned! Close the video to collect it.");
}

} // namespace
} // namespace glim
