#pragma once
// The crypto map: one row per currency in unlock order, where the player opens the next
// currency or switches to an opened one. For now it raises its two requests and has its close
// button; the rows and their refresh come with the crypto map.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

class Button;

class CoinProgressionModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CoinProgressionModal"; }

    // Redraws the rows; instructIndex is the row the pointing hand shows, -1 for none.
    void Refresh(int instructIndex);
    void lockRequested(eCryptoCurrency symbol);
    void switchRequested(eCryptoCurrency symbol);

    // Raised with a currency when its unlock is asked for.
    Event<eCryptoCurrency> OnlockRequested;
    // Raised with a currency when playing it is asked for.
    Event<eCryptoCurrency> OnSwitchRequested;
    Button* closeButton = nullptr;
};

} // namespace glim
