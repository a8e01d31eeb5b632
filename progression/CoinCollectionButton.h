#pragma once
// The crypto collection panel: one counter per currency with its collected amount and its
// star rewards. Opened currencies open their reward modal; locked ones are inert. It also
// opens the symbol collection, which no other screen leads to.
#include <string_view>
#include <vector>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "rules/eCryptoCurrency.h"

namespace glim {

class Button;
class CoinCollectionModal;
class CoinCounter;
class CryptoRewardModal;

class CoinCollectionButton : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CoinCollectionButton"; }

    void start() override;
    // Redraws the counters from the save.
    void Refresh();
    void handleClose();
    void onCoinClicked(eCryptoCurrency type);
    void closeCryptoRewardModal();
    void toggleSymbolCollection();

    std::vector<CoinCounter*> coinCounterList;
    CryptoRewardModal* cryptoRewardModal = nullptr;
    // Raised when the panel's close button is pressed.
    Event<> OnClose;
    Button* closeButton = nullptr;
    // The symbol collection and the button on this panel that opens it.
    CoinCollectionModal* symbolCollection = nullptr;
    Button* symbolCollectionButton = nullptr;
};

} // namespace glim
