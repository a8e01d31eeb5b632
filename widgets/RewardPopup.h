#pragma once
// The popup that presents a reward (a wheel prize, the free mana) and says when the player
// collects it. Its users build it from its template, fill it with UpdateData and destroy it when
// OnRewardCollected fires; pressing collect again raises the event again.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "rules/eRewardType.h"

namespace glim {

class Button;
class Image;
class Text;

class RewardPopup : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "RewardPopup"; }

    void start() override;

    // The title, the picture of the reward kind and the amount ("#,#": empty for 0).
    void UpdateData(eRewardType type, std::int32_t amount, std::string title);

    std::int32_t reward = 0;
    Button* collectButton = nullptr;
    Image* rewardImage = nullptr;
    Text* titleText = nullptr;
    Text* rewardText = nullptr;
    // Raised with reward when the collect button is pressed.
    Event<std::int32_t> OnRewardCollected;
};

} // namespace glim
