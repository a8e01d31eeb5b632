#pragma once
// A launcher of a coin gift every four hours, on the free gift's stored date. Its due time is
// computed once, when it starts; a tap while the gift is not due toggles its tooltip.
#include <string_view>

#include "common/DateTime.h"
#include "platform/Behaviour.h"

namespace glim {

class Button;
class SceneObject;
class Text;

class GiftComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "GiftComponent"; }

    void start() override;
    // nextGiftTime := "lastTimeGotGift" + 4 hours.
    void UpdateNextGiftTime();
    [[nodiscard]] bool isAbleToCollect(DateTime time) const;
    void updateTime(DateTime time);
    void buttonClicked();

    // Set with the scene.
    SceneObject* tooltip = nullptr;
    Text* tooltipText = nullptr;
    Text* timeLeftText = nullptr;
    Button* button = nullptr;
    DateTime nextGiftTime;
};

} // namespace glim
