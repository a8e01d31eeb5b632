// The ad manager's shared instance and the interstitial requests it records.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"
#include "services/AdsManager.h"

namespace glim {
namespace {

class AdsManagerTest : public ::testing::Test {
protected:
    MemoryPrefs prefs;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(Services{&prefs, nullptr, nullptr, nullptr});
    AdsManager& ads = engine->root().createChild("adsManager").addComponent<AdsManager>();
};

TEST_F(AdsManagerTest, FirstInstanceIsKeptAndDuplicatesDestroyTheirObject) {
    EXPECT_EQ(AdsManager::Instance(), &ads);
    SceneObject& holder = engine->root().createChild("secondAdsManager");
    holder.addComponent<AdsManager>();
    EXPECT_TRUE(holder.isDestroyed());
    engine->frame(1.0f / 60.0f);
    // The duplicate's removal did not clear the shared instance.
    EXPECT_EQ(engine->root().child("secondAdsManager"), nullptr);
    EXPECT_EQ(AdsManager::Instance(), &ads);
    EXPECT_FALSE(ads.object().isDestroyed());
}

TEST_F(AdsManagerTest, DestroyingTheSharedInstanceClearsIt) {
    ads.object().destroy();
    engine->frame(1.0f / 60.0f);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    AdsManager& next = engine->root().createChild("adsManager").addComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), &next);
}

TEST_F(AdsManagerTest, InactiveObjectTakesTheInstanceWhenItWakes) {
    ads.object().destroy();
    engine->frame(1.0f / 60.0f);
    SceneObject& holder = engine->root().createChild("adsManager");
    holder.setActive(false);
    AdsManager& late = holder.addComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    holder.setActive(true);
    EXPECT_EQ(AdsManager::Instance(), &late);
}

TEST(AdsManagerLifetime, EngineTeardownLeavesNoDanglingInstance) {
    MemoryPrefs prefs;
    {
        Engine engine{Services{&prefs, nullptr, nullptr, nullptr}};
        engine.root().createChild("adsManager").addComponent<AdsManager>();
        ASSERT_NE(AdsManager::Instance(), nullptr);
    }
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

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
        MemoryPrefs own;
        Engine other{Services{&own, nullptr, nullptr, nullptr}};
        AdsManager& fresh = other.root().createChild("adsManager").addComponent<AdsManager>();
        fresh.SHOW_COUNTER_ON = c.every;
        for (int i = 0; i < c.spins; ++i) fresh.spinStarted(c.noAds);
        EXPECT_EQ(fresh.interstitialRequestCount(), c.asked) << c.every << " " << c.noAds << " " << c.spins;
        EXPECT_EQ(fresh.counter, 8 + c.spins);
    }
}

TEST_F(AdsManagerTest, TheSpinCountStopsAtTheTopInsteadOfOverflowing) {
    ads.counter = std::numeric_limits<std::int32_t>::max();
    ads.spinStarted(true);
    EXPECT_EQ(ads.counter, std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace glim
