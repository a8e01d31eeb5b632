#pragma once
// The daily coin gift's launcher: "Collect" while the gift is due, otherwise a countdown to the
// game clock's next midnight. A tap while the gift is not due toggles its tooltip when it has
// one; any other tap asks for the gift.
#include <string_view>

#include "common/DateTime.h"
#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class SceneObject;
class Text;

class DailyComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    void start() override;
    // Whether the clock's calendar date is later than that of the last collection. The
    // argument is not used: the clock is read directly.
    [[nodiscard]] bool isAbleToCollect(DateTime time) const;
    void updateTime(DateTime time);
    void buttonClicked();

    // Set with the scene.
    Text* timeLeftText = nullptr;
    SceneObject* tooltip = nullptr;
    Text* tooltipText = nullptr;
    // The launcher's own ready dot; may be left out.
    SceneObject* dot = nullptr;
    // Raised when the player asks for the gift.
    Event<> userCollecting;
};

} // namespace glim
