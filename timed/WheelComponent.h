#pragma once
// The fortune wheel's launcher on the main screen: it counts down to the next free spin, an hour
// after the last one ("lastTimeGotWheel"), and when a spin is due hides the countdown and shows
// a dot. The button on its own object opens the wheel (the controller binds it).
#include <string_view>

#include "common/DateTime.h"
#include "platform/Behaviour.h"

namespace glim {

class SceneObject;
class Text;

class WheelComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "WheelComponent"; }

    void start() override;
    // The clock's tick: the countdown, whether a spin is due, and what shows.
    void updateTime(DateTime time);
    [[nodiscard]] bool CanCollect() const { return canCollect; }

    Text* timeLeftText = nullptr;
    // The countdown's container; hidden while a spin is due.
    SceneObject* timeObject = nullptr;
    // Shown while a spin is due.
    SceneObject* dot = nullptr;
    bool canCollect = false;
};

} // namespace glim
