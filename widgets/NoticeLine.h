#pragma once
// One short line over everything, for a moment: why a press changed nothing and what to do
// about it ("Bet X2 opens at level 1"). A new line replaces the one shown and starts its time
// again. It takes no taps, so it never stands between the player and a button.
#include <string>
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Text;

class NoticeLine : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "NoticeLine"; }

    static constexpr float kShownSeconds = 2.5f;

    void show(std::string line);
    void hide();
    [[nodiscard]] bool shown() const;
    [[nodiscard]] std::string_view line() const;

    // Set with the scene: the line's label, inside the object this sits on.
    Text* text = nullptr;
};

} // namespace glim
