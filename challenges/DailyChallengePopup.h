#pragma once
// The popup of a finished challenge: its coin reward, a collect button and a button that
// doubles the reward for watching a video. Each popup is a copy of a template; the controller
// binds its buttons and destroys it once it is collected.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class Text;

class DailyChallengePopup : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "DailyChallengePopup"; }

    void start() override { UpdateData(); }
    // The current challenge's reward, short.
    void UpdateData();

    Button* collectButton = nullptr;
    Text* coinText = nullptr;
    // Which challenge the coins are for, as the challenge screen says it.
    Text* challengeText = nullptr;
    // Twice the reward, after the daily-challenge video.
    Button* doubleButton = nullptr;
    // Says so when no video is ready.
    Text* statusText = nullptr;
};

} // namespace glim
