#pragma once
// The free mana gift's launcher: an hour after the last free gift it reads "Collect", lights
// its dot and lets its button be pressed (the controller binds the button to the offer);
// before that it counts the time left down.
#include <string_view>

#include "common/DateTime.h"
#include "platform/Behaviour.h"
#include "platform/CachedComponent.h"

namespace glim {

class Button;
class SceneObject;
class Text;

class FreeManaComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    void start() override;
    // nextGiftTime := "lastTimeGotGift" + 1 hour.
    void UpdateNextGiftTime();
    // The clock's tick: "Collect" and a pressable button once the hour is over, else the countdown.
    void updateTime(DateTime time);

    // Set with the scene.
    Text* timeLeftText = nullptr;
    SceneObject* timerLine = nullptr;
    // The launcher's own ready dot; may be left out.
    SceneObject* dot = nullptr;
    // When the free gift becomes due.
    DateTime nextGiftTime;

private:
    // The launcher's button, told every second whether it is due.
    CachedComponent<Button> button_;
};

} // namespace glim
