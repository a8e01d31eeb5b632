// The reward popup built from the screen's template: it opens over the screen behind the
// backdrop, shows what it is given and raises its event on every press of collect.
#include <gtest/gtest.h>

#include <vector>

#include "core/SlotMachine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "rules/SpriteManager.h"
#include "support/GameHarness.h"
#include "widgets/RewardPopup.h"

namespace glim {
namespace {

TEST(RewardPopup, FromItsTemplateItShowsTheRewardAndReportsEveryCollect) {
    testing::GameHarness game;
    game.launch();
    SlotMachine& machine = game.slotMachine();
    ASSERT_NE(machine.popupLayer, nullptr);
    SceneObject& popup = SceneObject::instantiate(machine.rewardPopupTemplate, *machine.popupLayer, {540.0f, 960.0f, 0.0f});
    RewardPopup* reward = popup.getComponent<RewardPopup>();
    ASSERT_NE(reward, nullptr);
    reward->UpdateData(eRewardType::Reward2, 1234567, "Free Mana");
    std::vector<std::int32_t> collected;
    reward->OnRewardCollected.addListener([&collected](std::int32_t amount) { collected.push_back(amount); });
    game.frame();

    EXPECT_EQ(reward->titleText->text(), "Free Mana");
    EXPECT_EQ(reward->rewardText->text(), "1,234,567");
    EXPECT_EQ(reward->rewardImage->sprite().id, SpriteManager::Instance()->getRewardImage(eRewardType::Reward2).id);
    EXPECT_TRUE(game.object("modals/backdrop").activeSelf()) << "a popup opens over the dimmed screen";

    game.tap("modals/rewardPopup/collectButton");
    game.tap("modals/rewardPopup/collectButton");
    EXPECT_EQ(collected, (std::vector<std::int32_t>{1234567, 1234567}));

    // Escape takes the reward rather than hiding the popup with it.
    game.engine().input().keyDown(Key::Escape);
    game.engine().input().keyUp(Key::Escape);
    game.frame();
    EXPECT_EQ(collected.size(), 3u);

    reward->UpdateData(eRewardType::Reward1, 0, "Wheel Reward");
    EXPECT_EQ(reward->rewardText->text(), "") << "no amount reads as blank";
}

} // namespace
} // namespace glim
