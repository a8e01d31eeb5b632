// The free mana offer: every tap on Watch asks for the video anew, shown or not, and a line says
// while none is ready; skip hides the offer.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/MemoryAdsSdk.h"
#include "platform/MemoryPrefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "services/FreeCoinsModal.h"

namespace glim {
namespace {

TEST(FreeCoinsModal, WatchAsksForTheVideoAtEveryTapAndSkipHides) {
    MemoryPrefs prefs;
    MemoryAdsSdk sdk;
    sdk.loadsAtOnce = false;
    Engine engine{Services{&prefs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &sdk}};
    engine.root().createChild("adsManager").addComponent<AdsManager>();
    SceneObject& offer = engine.root().createChild("freeCoinsModal");
    FreeCoinsModal& modal = offer.addComponent<FreeCoinsModal>();
    modal.watchVideoButton = &offer.createChild("watchVideoButton").addComponent<Button>();
    modal.skipButton = &offer.createChild("skipButton").addComponent<Button>();
    modal.videoStatusText = &offer.createChild("videoStatusText").addComponent<Text>();
    engine.frame(1.0f / 60.0f);
    const auto video = [] { return AdsManager::Instance()->rewardBasedVideo; };
    const auto status = [&] {
        engine.frame(1.0f / 60.0f);
        return modal.videoStatusText->text();
    };

    EXPECT_EQ(status(), "The video is still loading...");
    dynamic_cast<MemoryAd&>(*video()).failLoading();
    EXPECT_EQ(status(), "No video is ready yet. Try again in a moment.");
    // The failed one is replaced by a fresh request, which loads this time.
    ASSERT_TRUE(modal.watchVideoButton->interactable());
    const auto failed = video();
    modal.watchVideoButton->click();
    ASSERT_NE(video(), failed);
    EXPECT_EQ(sdk.showing(), nullptr);
    EXPECT_EQ(status(), "The video is still loading...");
    dynamic_cast<MemoryAd&>(*video()).finishLoading();
    EXPECT_EQ(status(), "");

    modal.watchVideoButton->click();
    ASSERT_NE(sdk.showing(), nullptr);
    EXPECT_TRUE(sdk.showing()->isRewarded());
    modal.skipButton->click();
    EXPECT_FALSE(offer.activeSelf());
}

} // namespace
} // namespace glim
