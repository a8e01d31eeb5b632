// The ad manager's shared instance and the interstitial requests it records.
#include <gtest/gtest.h>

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

} // namespace
} // namespace glim
