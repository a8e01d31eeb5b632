#pragma once
// The level-up announcement: the new level, the coins earned and, when the level opened a
// higher bet, a notice. Taps are ignored for its first 2 seconds; it closes on a tap after
// that or by itself at 6 seconds, and says so once through onEnded.
#include <cstdint>
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class Button;
class Text;

class LevelingUpModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "LevelingUpModal"; }

    static constexpr float kTapsAfterSeconds = 2.0f;
    static constexpr float kClosesAfterSeconds = 6.0f;

    void start() override { hasSkipped = false; }
    void UpdateData(std::int32_t coinsWon, std::int32_t nextLevel, bool nextMaxBet);
    void addListeners();
    void hide();
    void hideAfterAnimation();

    bool hasSkipped = false;
    Event<> onEnded;
    Text* nextLevelText = nullptr;
    Text* coinsWonText = nullptr;
    Text* maxBetIncreasedText = nullptr;
    float tempTime = 0.0f;
    // The tappable area the modal sits on.
    Button* tapArea = nullptr;

private:
    void close();
};

} // namespace glim
