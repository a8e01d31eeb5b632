#pragma once
// A clickable control: click when the pointer goes down and up on it while interactable.
#include "common/Event.h"
#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace glim {

class Button : public Component, public PointerHandler {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Button"; }

    void onPointerClick(const PointerEvent& event) override;
    [[nodiscard]] bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Clicks as if the player had; automation and tests use it where no pointer is needed.
    void click();

    Event<> onClick;

private:
    bool interactable_ = true;
};

} // namespace glim
