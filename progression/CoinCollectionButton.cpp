#include "progression/CoinCollectionButton.h"

#include "platform/Button.h"

namespace glim {

void CoinCollectionButton::start() {
    if (closeButton) closeButton->onClick.addListener([this] { handleClose(); });
}

// The counters come with the star rewards; until then there is nothing to redraw.
void CoinCollectionButton::Refresh() {}

void CoinCollectionButton::handleClose() { OnClose.invoke(); }

} // namespace glim
