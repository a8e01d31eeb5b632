#pragma once
// The gold store: three cards of coins with their prices, and a way out. The controller opens
// and closes it; it has no behaviour of its own.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class BuyCard;
class Button;

class GoldStoreModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "GoldStoreModal"; }

    // ---- Set with the scene ------------------------------------------------------------------
    Button* noThanksButton = nullptr;
    BuyCard* gold1Card = nullptr;
    BuyCard* gold2Card = nullptr;
    BuyCard* gold3Card = nullptr;
};

} // namespace glim
