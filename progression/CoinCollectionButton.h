#pragma once
// The crypto collection panel: one counter per currency with its collected amount and its
// star rewards. For now it has its close button and reports closing; the counters come with
// the star rewards.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class Button;

class CoinCollectionButton : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CoinCollectionButton"; }

    void start() override;
    // Redraws the counters from the save.
    void Refresh();
    void handleClose();

    // Raised when the panel's close button is pressed.
    Event<> OnClose;
    Button* closeButton = nullptr;
};

} // namespace glim
