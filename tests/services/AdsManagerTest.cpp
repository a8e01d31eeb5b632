// The ad manager's interstitial requests, its pacing and its slots.
#include <gtest/gtest.h>

#include <functional>

#include <limits>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryAdsSdk.h"
#include "platform/MemoryPrefs.h"
#include "services/AdsManager.h"

namespace glim {
namespace {

// Runs the ad manager on a bare engine with an in-memory ads SDK and checks when it asks for an
// ad, which unit it uses and who receives the reward. A show call, a spin or elapsed frame time
// leads to a request, the SDK holds the ad until it is shown, and closing a rewarded ad raises an
// event. Requests and shown ads are counted apart, because a request counts even when nothing is
// ready. The first fixture leaves the SDK's loading at its default; the second holds ads back
// until a test loads them.
class AdsManagerTest : public ::testing::Test {
protected:
    MemoryPrefs prefs;
    MemoryAdsSdk sdk;
    // Takes the addresses of prefs and sdk, so it has to be declared after them: members are built
    // in order and destroyed in reverse, which keeps both alive as long as the engine.
    std::unique_ptr<Engine> engine =
        std::make_unique<Engine>(Services{&prefs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &sdk});
    AdsManager& ads = engine->root().createChild("adsManager").addComponent<AdsManager>();
};

TEST_F(AdsManagerTest, RecordsEachInterstitialRequestWithItsPlayTime) {
    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    EXPECT_EQ(ads.interstitialRequestCount(), 0u);
    ads.ShowInterstitial();
    engine->frame(0.5f);
    engine->frame(0.75f);
    ads.ShowInterstitial();
    ads.ShowInterstitial();

    EXPECT_EQ(ads.interstitialRequestCount(), 3u);
    // The play time is the sum of the frame steps, 0.5 + 0.75 = 1.25. These values are exact in
    // binary, so plain equality works. Two requests at the same moment stay two entries.
    EXPECT_EQ(ads.interstitialRequests(), (std::vector<double>{0.0, 1.25, 1.25}));
    ASSERT_EQ(log.lines.size(), 3u);
    for (const MemoryLogSink::Line& line : log.lines) {
        EXPECT_EQ(line.level, LogLevel::Debug);
        EXPECT_EQ(line.tag, "ads");
    }
    EXPECT_TRUE(log.contains("ShowInterstitial #3 at 1.25 s"));
}

TEST(AdsManagerPacing, AsksOnEveryTenthSpinCountedFromEight) {
    struct Case {
        std::int32_t every;
        bool noAds;
        int spins;
        std::size_t asked;
    };
    // Counts 9..30 hold multiples of ten at 10, 20 and 30: the 2nd, 12th and 22nd spin; every
    // third, 9 and 12 of counts 9..12.
    for (const Case c : {Case{10, false, 1, 0}, Case{10, false, 2, 1}, Case{10, false, 22, 3}, Case{10, true, 22, 0},
                         Case{0, false, 22, 0}, Case{3, false, 4, 2}}) {
        // Each case gets its own save, SDK and manager, since the spin count carries on for as
        // long as a manager lives.
        MemoryPrefs own;
        MemoryAdsSdk sdk;
        Engine other{Services{&own, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &sdk}};
        AdsManager& fresh = other.root().createChild("adsManager").addComponent<AdsManager>();
        // Set before the first spin, because the interval already applies at count 9. An interval
        // of 0 asks for nothing at all.
        fresh.SHOW_COUNTER_ON = c.every;
        for (int i = 0; i < c.spins; ++i) fresh.spinStarted(c.noAds);
        EXPECT_EQ(fresh.interstitialRequestCount(), c.asked) << c.every << " " << c.noAds << " " << c.spins;
        // The count goes up by one a spin even when noAds is true or the interval is 0.
        EXPECT_EQ(fresh.counter, 8 + c.spins);
    }
}

TEST_F(AdsManagerTest, TheSpinCountStopsAtTheTopInsteadOfOverflowing) {
    // One more would overflow a signed integer, which is undefined behaviour in C++, so the count
    // has to stay where it is.
    ads.counter = std::numeric_limits<std::int32_t>::max();
    ads.spinStarted(true);
    EXPECT_EQ(ads.counter, std::numeric_limits<std::int32_t>::max());
}

// The manager on an SDK whose ads load only when a test says so.
class AdSlots : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager already exists here but requests its ads only in the first frame, so this
        // must be set before that frame runs, or the slots would not start out as loading.
        sdk.loadsAtOnce = false;
        ads.videoDidFinish.addListener([this] { ++mana; });
        ads.dailyChallengeVideoDidFinish.addListener([this] { ++challenge; });
        engine.frame(1.0f / 60.0f);
    }
    // Finishes loading every ad still loading.
    void loadAll() {
        for (const auto& ad : sdk.ads())
            if (ad->state() == AdState::Loading) ad->finishLoading();
    }
    void advance(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame where the cast alone would cut off: 59 s
        // gives 3540 frames and 1.5 s gives 90.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.frame(1.0f / 60.0f);
    }
    [[nodiscard]] std::size_t shownCount() const { return sdk.shown().size(); }

    MemoryPrefs prefs;
    MemoryAdsSdk sdk;
    Engine engine{Services{&prefs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &sdk}};
    AdsManager& ads = engine.root().createChild("adsManager").addComponent<AdsManager>();
    int mana = 0;
    int challenge = 0;
};

TEST_F(AdSlots, StartInitialisesWithTheAppIdAndRequestsEverySlotWithItsUnit) {
    EXPECT_EQ(sdk.initializeCount(), 1u);
    EXPECT_EQ(sdk.appId(), ads.appId);
    ASSERT_EQ(sdk.ads().size(), 5u);
    const std::vector<std::pair<std::string, bool>> expected = {
        {ads.interstitialUnitId, false},     {ads.interstitialUnitId, false}, {ads.rewardedVideoUnitId, true},
        {ads.rewardedVideoUnitId, true}, {ads.wheelInterstitialUnitId, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sdk.ads()[i]->unitId(), expected[i].first) << i;
        EXPECT_EQ(sdk.ads()[i]->isRewarded(), expected[i].second) << i;
    }
    for (const AdsManager::SlotStatus& slot : ads.slots()) EXPECT_EQ(slot.state, "loading") << slot.slot;
}

TEST_F(AdSlots, EveryShowAttemptRequestsAFreshAdAndShowsOnlyALoadedOne) {
    // Lambdas rather than pointers to members: GCC's UBSan misreads a call through those.
    const std::function<void(AdsManager&)> shows[] = {
        [](AdsManager& a) { a.ShowInterstitial(); }, [](AdsManager& a) { a.ShowInterstitialDailyChallenge(); },
        [](AdsManager& a) { a.ShowInterstitialWheel(); }, [](AdsManager& a) { a.ShowAdmobRewardedVideo(); },
        [](AdsManager& a) { a.ShowDailyChallengeRewardedVideo(); }};
    // Nothing has loaded yet, so each call finds its slot unready, shows nothing and still orders
    // exactly one new ad.
    for (const auto& show : shows) {
        const std::size_t requested = sdk.ads().size();
        show(ads);
        EXPECT_EQ(sdk.ads().size(), requested + 1);
    }
    EXPECT_EQ(shownCount(), 0u);

    loadAll();
    ads.ShowAdmobRewardedVideo();
    // The replacement is still loading: a second quick press shows nothing more.
    ads.ShowAdmobRewardedVideo();
    EXPECT_EQ(shownCount(), 1u);
    EXPECT_EQ(ads.rewardBasedVideo->state(), AdState::Loading);
    // The slot counts what was shown, not the presses: of three presses so far, one found a loaded
    // ad.
    EXPECT_EQ(ads.slots()[3].shown, 1);
}

TEST_F(AdSlots, EachRewardedVideoRaisesOnlyItsOwnEventAndOnlyWhenEarned) {
    loadAll();
    ads.ShowAdmobRewardedVideo();
    // Closed without the reward being earned, so the event must stay silent.
    sdk.showing()->close(false);
    EXPECT_EQ(mana, 0);

    // Showing an ad puts a loading one in its place, so each round has to load again before it can
    // show.
    loadAll();
    ads.ShowAdmobRewardedVideo();
    sdk.showing()->close(true);
    EXPECT_EQ(mana, 1);

    loadAll();
    ads.ShowDailyChallengeRewardedVideo();
    sdk.showing()->close(true);
    EXPECT_EQ(challenge, 1);
    EXPECT_EQ(mana, 1);

    // A video for the caller's own reward pays that, and the next one pays free mana again.
    loadAll();
    int own = 0;
    EXPECT_TRUE(ads.ShowRewardedVideoFor([&own] { ++own; }));
    sdk.showing()->close(true);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(mana, 1);
    // The replacement is not loaded, so this call fails and its callback must be dropped. If it
    // were kept, the next earned video would raise own to 2 instead of paying mana.
    EXPECT_FALSE(ads.ShowRewardedVideoFor([&own] { ++own; }));
    loadAll();
    ads.ShowAdmobRewardedVideo();
    sdk.showing()->close(true);
    EXPECT_EQ(mana, 2);
    EXPECT_EQ(own, 1);
}

TEST_F(AdSlots, TheTimedInterstitialComesAfterAMinuteThenEveryThreeMinutesReadyOrNot) {
    advance(59.0);
    EXPECT_EQ(ads.interstitialRequestCount(), 0u);
    // Due at 60 s with nothing loaded: missed, and not tried again before 240 s.
    advance(1.5);
    ASSERT_EQ(ads.interstitialRequestCount(), 1u);
    EXPECT_EQ(shownCount(), 0u);
    loadAll();
    // 60.5 s have passed, so this stops at 239.5 s, just short of the next due time.
    advance(179.0);
    EXPECT_EQ(ads.interstitialRequestCount(), 1u);
    advance(1.0);
    EXPECT_EQ(ads.interstitialRequestCount(), 2u);
    EXPECT_EQ(shownCount(), 1u);
    // A due time is noticed only at a frame, so the request can come a frame of about 0.017 s
    // late; the tolerance covers that.
    EXPECT_NEAR(ads.interstitialRequests()[1], 240.0, 0.05);
}

TEST_F(AdSlots, NoAdsStopsTheSpinInterstitialButNotTheTimedOne) {
    loadAll();
    // Counts 9 to 38 pass 10, 20 and 30, so at an interval of ten these spins would ask three
    // times if noAds were false.
    for (int i = 0; i < 30; ++i) ads.spinStarted(true);
    EXPECT_EQ(shownCount(), 0u);
    advance(61.0);
    EXPECT_EQ(shownCount(), 1u);
}

TEST_F(AdSlots, AShownAdClosingAfterTheManagerIsGoneReachesNobody) {
    loadAll();
    ads.ShowAdmobRewardedVideo();
    const auto shown = sdk.showing();
    ads.object().destroy();
    engine.frame(1.0f / 60.0f);
    // Closes as earned, the case that would pay mana, so a handler still tied to the destroyed
    // manager would show up here.
    shown->close(true);
    EXPECT_EQ(mana, 0);
}

} // namespace
} // namespace glim
