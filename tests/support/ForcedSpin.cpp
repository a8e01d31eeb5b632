#include "support/ForcedSpin.h"

#include "core/Scroller.h"
#include "core/SlotMachine.h"

namespace glim::testing {

void startLine(GameHarness& game, PayLine line) {
    SlotMachine& m = game.slotMachine();
    if (m.hasRolledOnce) m.resetRollers();
    m.positionsLeftScroll->ChangeWinningSlot(line[0]);
    m.positionsMiddleScroll->ChangeWinningSlot(line[1]);
    m.positionsRightScroll->ChangeWinningSlot(line[2]);
    m.startRoll();
}

void spinLine(GameHarness& game, PayLine line) {
    startLine(game, line);
    game.advance(2.5);
}

} // namespace glim::testing
