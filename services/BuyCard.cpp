/*
 * Connects the card's buy button to the no-payment notice; no purchase is started.
 */
#include "services/BuyCard.h"

#include "platform/Button.h"
#include "services/NoticeModal.h"

namespace glim {

void BuyCard::start() {
    if (buyButton) buyButton->onClick.addListener([this] {
        if (notice) notice->showNoPayment();
    });
}

} // namespace glim
