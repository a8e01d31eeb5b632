// The bet controls: raise and lower wrap around the bets the level opens, max bet takes the
// highest. The chosen index is kept in memory and in the save, and the two stay equal. A spin
// in flight keeps the bet it was paid with; a new choice is for the next spin.
#include <algorithm>

#include "core/SlotMachine.h"
#include "common/Format.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"

namespace glim {

std::int32_t SlotMachine::currentBet() const {
    if (multiplierArray.empty()) return Constants::baseWin;
    const auto last = static_cast<std::int32_t>(multiplierArray.size()) - 1;
    return multiplierArray[static_cast<std::size_t>(std::clamp(currentMultiplierIndex, 0, last))];
}

void SlotMachine::updateMultiplier(std::int32_t index) {
    currentMultiplierIndex = index;
    if (multiplierText) multiplierText->setText("X" + formatGrouped(currentBet() / Constants::baseWin));
}

void SlotMachine::keepBetIndexInList() {
    const auto count = static_cast<std::int32_t>(multiplierArray.size());
    if (count == 0 || (currentMultiplierIndex >= 0 && currentMultiplierIndex < count)) return;
    // Only an older save or a hand edit holds such an index; the nearest real bet is what the
    // player most likely had.
    currentMultiplierIndex = std::clamp(currentMultiplierIndex, 0, count - 1);
    engine().prefs().setInt(PrefKeys::currentMultiplierIndex, currentMultiplierIndex);
}

void SlotMachine::MaxBetClicked() {
    if (buttonAudiosource) buttonAudiosource->play();
    currentMultiplierIndex = static_cast<std::int32_t>(multiplierArray.size()) - 1;
    sendAnalytics("maxBetClicked", {});
    engine().prefs().setInt(PrefKeys::currentMultiplierIndex, currentMultiplierIndex);
    updateMultiplier(currentMultiplierIndex);
}

void SlotMachine::IncreaseMultiplier() {
    if (buttonAudiosource) buttonAudiosource->play();
    const auto last = static_cast<std::int32_t>(multiplierArray.size()) - 1;
    currentMultiplierIndex = currentMultiplierIndex >= last ? 0 : currentMultiplierIndex + 1;
    sendAnalytics("increasedBet", {{"bet", currentBet()}});
    engine().prefs().setInt(PrefKeys::currentMultiplierIndex, currentMultiplierIndex);
    updateMultiplier(currentMultiplierIndex);
}

void SlotMachine::DecreaseMultiplier() {
    if (buttonAudiosource) buttonAudiosource->play();
    const auto last = static_cast<std::int32_t>(multiplierArray.size()) - 1;
    currentMultiplierIndex = currentMultiplierIndex <= 0 ? last : currentMultiplierIndex - 1;
    sendAnalytics("decreasedBet", {{"bet", currentBet()}});
    engine().prefs().setInt(PrefKeys::currentMultiplierIndex, currentMultiplierIndex);
    updateMultiplier(currentMultiplierIndex);
}

} // namespace glim
