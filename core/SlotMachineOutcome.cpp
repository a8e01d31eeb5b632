// Setting what lands on the pay line: scripted wins for a player's early spins and the
// developer panel's forced outcomes.
#include "core/Scroller.h"
#include "core/SlotMachine.h"
#include "rules/Constants.h"

namespace glim {

void SlotMachine::rigAWinning(const PredeterminedWinnings& winnings) {
    rig(winnings.numberOfSymbols, static_cast<int>(winnings.symbol));
}

// Only a num of 3 sets the right reel; any other number, 2 or 0 alike, sets just the left and
// middle ones.
void SlotMachine::rig(int num, int position) {
    positionsLeftScroll->ChangeWinningSlot(position);
    positionsMiddleScroll->ChangeWinningSlot(position);
    if (num == 3) positionsRightScroll->ChangeWinningSlot(position);
}

// A refused spin returns before the reels are touched, so it leaves no forced symbol behind.
void SlotMachine::SpinAndRig(int num, int position) {
    if (!isAbleToSpin) return;
    if (hasRolledOnce) resetRollers();
    rig(num, position);
    startRoll();
}

// The reward is only returned; no balance is written here.
int SlotMachine::RollAndGetReward() {
    const int p1 = positionsMiddleScroll->GetRandomPosition();
    const int p2 = positionsMiddleScroll->GetRandomPosition();
    const int p3 = positionsMiddleScroll->GetRandomPosition();
    auto record = [this](int symbol) { return findPosition(positionsDataList, static_cast<eSexPosition>(symbol)); };
    auto two = [&](int symbol) {
        // A symbol without a record counts as paying 0.
        const PositionData* r = record(symbol);
        return r ? r->rewardForWinningTwo : 0;
    };
    int result = 0;
    // Each pair test also needs the third symbol to differ, so at most one case holds: 4, 7, 4
    // pays two(4) by the third test, while 4, 4, 4 fails all three and is priced below.
    if (p1 == p2 && p3 != p2) result = two(p1);
    if (p3 == p2 && p3 != p1) result = two(p2);
    if (p3 == p1 && p3 != p2) result = two(p1);
    if (p1 == p2 && p2 == p3) {
        const PositionData* r = record(p1);
        result = r ? r->rewardForWinningThree : 0;
    }
    return result;
}

void SlotMachine::LogWinningProbability(int numberOfRolls) {
    for (int i = 0; i < numberOfRolls; ++i) (void)RollAndGetReward();
}

} // namespace glim
