#pragma once
// The slide-in panel of what the seven reel symbols pay. Either of its two buttons opens it
// when closed and closes it when open.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class PayTableCard;

class PayTable : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "PayTable"; }

    // Binds both buttons and fills the cards.
    void start() override;
    // The seven cards from the symbol table; the crypto card shows the played currency's coin.
    void Refresh();
    void ToggleMenu();
    void Show();
    void Hide();
    [[nodiscard]] bool isShown() const { return isOpen; }

    Button* openingButton = nullptr;
    Button* closingButton = nullptr;
    PayTableCard* position1 = nullptr;
    PayTableCard* position2 = nullptr;
    PayTableCard* position3 = nullptr;
    PayTableCard* position4 = nullptr;
    PayTableCard* position5 = nullptr;
    PayTableCard* position6 = nullptr;
    PayTableCard* position7 = nullptr;

private:
    void play(std::string_view state);
    bool isOpen = false;
};

} // namespace glim
