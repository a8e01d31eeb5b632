#pragma once
// One star reward in the reward modal: its badge of one to three stars, the threshold, the mana
// it pays, a dot and a Claim button while it can be collected and a "collected" mark once it was.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"
#include "rules/CryptoReward.h"

namespace glim {

class Button;
class Image;
class Text;

class RewardLine : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "RewardLine"; }

    void start() override { updateStars(); }
    void UpdateData(const CryptoReward& reward, bool isCollected, bool isEligableForTheReward) {
        updateReward(reward, isCollected, isEligableForTheReward);
    }
    void updateReward(const CryptoReward& reward, bool isCollected, bool isEligableForTheReward);
    void updateStars();

    Text* manaText = nullptr;
    Text* collectedText = nullptr;
    Text* targetText = nullptr;
    Image* star1 = nullptr;
    Image* dotImage = nullptr;
    Image* star2 = nullptr;
    Image* star3 = nullptr;
    Image* rewardImg = nullptr;
    // Shown while the reward can be collected; the modal binds it with the line's own button.
    Button* claimButton = nullptr;
    std::int32_t stars = 1;
};

} // namespace glim
