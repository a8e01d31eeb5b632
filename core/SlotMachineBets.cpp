// The bet controls: raise stops at the highest bet the level opens, lower wraps around to it,
// max bet takes the highest. A press that changes nothing says why on the notice line, and its
// button looks unavailable while it would. The chosen index is kept in memory and in the save,
// and the two stay equal. A spin in flight keeps the bet it was paid with; a new choice is for
// the next spin.
#include <algorithm>

#include "core/SlotMachine.h"
#include "common/Format.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "widgets/NoticeLine.h"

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

bool SlotMachine::onHighestBet() const {
    return currentMultiplierIndex >= static_cast<std::int32_t>(multiplierArray.size()) - 1;
}

std::string SlotMachine::highestBetReason() const {
    const SpriteManager& rules = *SpriteManager::Instance();
    const std::int32_t level = rules.calculateLevel();
    // The next level that opens a bet beyond the ones the player has.
    for (std::int32_t next = level + 1; next < static_cast<std::int32_t>(Constants::cryptoProgression.size()); ++next) {
        const auto bets = rules.getBetsList(next);
        if (bets.size() > multiplierArray.size())
            return "Bet X" + formatGrouped(bets[multiplierArray.size()] / Constants::baseWin) + " opens at level " +
                   formatGrouped(next);
    }
    return "X" + formatGrouped(currentBet() / Constants::baseWin) + " is the highest bet";
}

void SlotMachine::MaxBetClicked() {
    if (buttonAudiosource) buttonAudiosource->play();
    if (onHighestBet()) sayWhy(highestBetReason());
    currentMultiplierIndex = static_cast<std::int32_t>(multiplierArray.size()) - 1;
    sendAnalytics("maxBetClicked", {});
    engine().prefs().setInt(PrefKeys::currentMultiplierIndex, currentMultiplierIndex);
    updateMultiplier(currentMultiplierIndex);
}

void SlotMachine::IncreaseMultiplier() {
    if (buttonAudiosource) buttonAudiosource->play();
    // The highest bet is where raising stops: a wrap to X1 from X5 would surprise the player.
    if (onHighestBet()) sayWhy(highestBetReason());
    else ++currentMultiplierIndex;
    sendAnalytics("increasedBet", {{"bet", currentBet()}});
    engine().prefs().setInt(PrefKeys::currentMultiplierIndex, currentMultiplierIndex);
    updateMultiplier(currentMultiplierIndex);
}

void SlotMachine::DecreaseMultiplier() {
    if (buttonAudiosource) buttonAudiosource->play();
    // With one bet open there is nothing to go round to.
    if (multiplierArray.size() <= 1) sayWhy(highestBetReason());
    const auto last = static_cast<std::int32_t>(multiplierArray.size()) - 1;
    currentMultiplierIndex = currentMultiplierIndex <= 0 ? last : currentMultiplierIndex - 1;
    sendAnalytics("decreasedBet", {{"bet", currentBet()}});
    engine().prefs().setInt(PrefKeys::currentMultiplierIndex, currentMultiplierIndex);
    updateMultiplier(currentMultiplierIndex);
}

void SlotMachine::updateBetButtonsLook() {
    showAvailable(increaseImage_, increaseMultiplierButton, !onHighestBet());
    showAvailable(maxBetImage_, maxBetButton, !onHighestBet());
    showAvailable(decreaseImage_, decreaseMultiplierButton, multiplierArray.size() > 1);
}

void SlotMachine::sayWhy(std::string line) {
    if (noticeLine) noticeLine->show(std::move(line));
}

} // namespace glim
