#pragma once
// The coin balance label. A rise is counted up frame by frame, in about 200 frames whatever
// its size; a drop waits for the next jump (UpdateCoins).
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Text;

class CoinScript : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CoinScript"; }

    // Shows a balance at once.
    void UpdateCoins(std::int32_t coinCount);
    // Counts the label up to a balance over the next frames.
    void UpdateCoinsWithAnimation(std::int32_t coinCount);
    // Shows a value without moving the count's end.
    void UpdateWithoutAnimation(std::int32_t coinCount);

    void update() override;

    [[nodiscard]] bool isCounting() const { return destinationCoins > currentCoins; }

    Text* coinsText = nullptr;
    std::int32_t destinationCoins = 0;
    std::int32_t currentCoins = 0;
    float animationDuration = 5.0f;
    std::int32_t addition = 1;

private:
    // The count steps once a frame, so a front end that sleeps when idle must come back for
    // the very next one.
    void keepAwake();
};

} // namespace glim
