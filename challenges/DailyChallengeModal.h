#pragma once
// The daily challenge screen: today's current challenge with its progress and the time left
// until the day changes. For now it reports a finished challenge and can be hidden; the
// challenges themselves come with the daily challenges.
#include <cstdint>
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class DailyChallengeModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "DailyChallengeModal"; }

    // Redraws the screen from the save.
    void UpdateData();
    void hide();

    // Raised with the coin reward when the current challenge has been finished.
    Event<std::int32_t> onPlayerFinishedChallenge;
};

} // namespace glim
