#pragma once
// The piggy bank: how many coins breaking it would give. Breaking it would be a purchase, which
// this edition does not take: its button says so and changes nothing.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class Button;
class NoticeModal;
class Text;

class PiggyBankModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "PiggyBankModal"; }
    void start() override;

    // Shows "piggyBreakCoins" grouped, "300,000".
    void UpdateData();
    // No payment is taken: says so, and nothing changes.
    void PurchasePiggyBank();

    // ---- Set with the scene ------------------------------------------------------------------
    Button* breakButton = nullptr;
    Button* closeIcon = nullptr;
    Text* breakAmountText = nullptr;
    NoticeModal* notice = nullptr;
    // Raised when a purchase of the piggy bank went through; nothing raises it in this edition.
    Event<> onBrokePiggy;

private:
    void notifyBought();
    void close();
};

} // namespace glim
