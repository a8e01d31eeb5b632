#pragma once
// One reel cell: the symbol it shows, its picture, and its highlight animation.
#include "platform/Behaviour.h"
#include "rules/eSexPosition.h"

namespace glim {

class Animator;
class Image;
struct Sprite;

class SexPosition : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "SexPosition"; }

    void start() override;

    // Shows a symbol. Index 4, the crypto symbol, shows the currency being played; an index
    // outside the sixteen symbols shows the first symbol's picture.
    void ChangePosition(int newPosition);
    void TurnOn();
    void TurnOff();

    eSexPosition position = eSexPosition::Position1;
    bool isTurnedOn = false;

private:
    // Found once: a spin redraws every cell of the three reels.
    Image* image_ = nullptr;
    // The rules' picture the image was last given. The rules hand out their own sprites by
    // reference, so the same address is the same picture: a redraw that lands on it again (every
    // symbol but the crypto one, and that one too until the currency changes) skips the image.
    const Sprite* shown_ = nullptr;
    Animator* animator_ = nullptr;
    bool looked_ = false;
    void lookUp();
};

} // namespace glim
