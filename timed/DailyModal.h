#pragma once
// The daily coin gift's screen: the amount, and twice the amount for watching a video. The
// controller binds both buttons and decides what they pay.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class Text;

class DailyModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "DailyModal"; }

    void start() override;
    // Shows the gift at the player's level now: the amount and its double, "#,##0".
    void refresh();
    void SetReward(std::int32_t reward);

    // Set with the scene.
    Text* rewardText = nullptr;
    Text* doubleRewardText = nullptr;
    Button* collectButton = nullptr;
    Button* watchVideoButton = nullptr;
    // Says when no video is ready; may be left out.
    Text* videoStatusText = nullptr;
};

} // namespace glim
