#include "support/ForcedSpin.h"

#include "core/Scroller.h"
#include "core/SlotMachine.h"
#include "platform/MemoryAdsSdk.h"
#include "widgets/WinModal.h"

namespace glim::testing {

void startLine(GameHarness& game, PayLine line) {
    SlotMachine& m = game.slotMachine();
    if (m.hasRolledOnce) m.resetRollers();
    m.positionsLeftScroll->ChangeWinningSlot(line[0]);
    m.positionsMiddleScroll->ChangeWinningSlot(line[1]);
    m.positionsRightScroll->ChangeWinningSlot(line[2]);
    m.startRoll();
    // The spin's interstitial comes before the reels; its player closes it at once.
    if (m.spinWaitsForAd())
        if (auto* ads = dynamic_cast<MemoryAdsSdk*>(&game.engine().ads()))
            if (const auto ad = ads->showing()) ad->close(false);
}

void spinLine(GameHarness& game, PayLine line) {
    startLine(game, line);
    game.advance(2.5);
}

void spinLinePresented(GameHarness& game, PayLine line) {
    spinLine(game, line);
    game.advance(SlotMachine::kWinPresentationSeconds);
    // A big-win banner waits for its tap, as its player gives it.
    if (const WinModal* banner = game.slotMachine().winModal; banner && !banner->hidden()) {
        game.tap("winModal");
        game.advance(0.3);
    }
}

} // namespace glim::testing
