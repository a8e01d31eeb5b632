#pragma once
// One offer of the gold store: its price, and a buy button that says this edition takes no
// payment.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class NoticeModal;
class Text;

class BuyCard : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "BuyCard"; }
    void start() override;

    // ---- Set with the scene ------------------------------------------------------------------
    Text* priceText = nullptr;
    Button* buyButton = nullptr;
    NoticeModal* notice = nullptr;
};

} // namespace glim
