#pragma once
// The four-hour coin gift's screen: the amount and a gift box that opens when collected.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class Text;

class GiftModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "GiftModal"; }

    void start() override;
    // Plays the box's "openGift" state.
    void tryOpenGift();
    // The amount in "#,##0".
    void SetReward(std::int32_t reward);

    // Set with the scene.
    Text* rewardText = nullptr;
    Button* collectButton = nullptr;
    Button* thanksButton = nullptr;
};

} // namespace glim
