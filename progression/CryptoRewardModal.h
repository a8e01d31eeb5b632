#pragma once
// The star rewards of one currency: three lines, each collectable once for its mana when
// enough of the currency has been gathered.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"
#include "rules/CryptoReward.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

class AudioSource;
class Button;
class Image;
class RewardLine;
class SceneObject;
class SpinCounter;

class CryptoRewardModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CryptoRewardModal"; }

    void start() override;
    void UpdateData(eCryptoCurrency type);
    void attachButtonListener(const CryptoReward& reward, std::int32_t stars, RewardLine& rewardLine);
    [[nodiscard]] bool isEligableForReward(const CryptoReward& reward, std::int32_t stars) const;
    void onRequestedReward(const CryptoReward& reward, std::int32_t stars);

    Button* closeButton = nullptr;
    Image* currentCryptoImage = nullptr;
    SpinCounter* spinCounter = nullptr;
    SceneObject* animationObject = nullptr;
    RewardLine* rewardLineOneStar = nullptr;
    RewardLine* rewardLineTwoStar = nullptr;
    RewardLine* rewardLineThreeStar = nullptr;
    eCryptoCurrency coinType = eCryptoCurrency::Shiba;
    // Played when a reward is collected; may be left out.
    AudioSource* rewardSound = nullptr;

private:
    // The three lines and their buttons, from the save; the mana bar is left to fill.
    void refreshLines();
};

} // namespace glim
