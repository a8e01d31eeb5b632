#include "progression/CoinProgressionModal.h"

namespace glim {

// The rows come with the crypto map; until then there is nothing to redraw.
void CoinProgressionModal::Refresh(int /*instructIndex*/) {}

void CoinProgressionModal::lockRequested(eCryptoCurrency symbol) { OnlockRequested.invoke(symbol); }

void CoinProgressionModal::switchRequested(eCryptoCurrency symbol) { OnSwitchRequested.invoke(symbol); }

} // namespace glim
