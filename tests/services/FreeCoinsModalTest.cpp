// The free mana offer: its watch button waits for a loaded video and shows it; skip hides it.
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

TEST(FreeCoinsModal, WatchWaitsForALoadedVideoAndSkipHides) {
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

    EXPECT_FALSE(modal.watchVideoButton->interactable());
    EXPECT_EQ(modal.videoStatusText->text(), "The video is still loading...");
    for (const auto& ad : sdk.ads()) ad->finishLoading();
    engine.frame(1.0f / 60.0f);
    ASSERT_TRUE(modal.watchVideoButton->interactable());
    EXPECT_EQ(modal.videoStatusText->text(), "");

    modal.watchVideoButton->click();
    ASSERT_NE(sdk.showing(), nullptr);
    EXPECT_TRUE(sdk.showing()->isRewarded());
    modal.skipButton->click();
    EXPECT_FALSE(offer.activeSelf());
}

} // namespace
} // namespace glim
