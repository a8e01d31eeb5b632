// The payout of a spin that a crash, a kill or a quit left between its payment and its
// evaluation: credited and finished as the reels' payout is (SlotMachinePayout.cpp), without
// the reels. Finishing counts the spin, so the scripted outcomes of the early spins stay on the
// same counts.
#include <algorithm>
#include <string>

#include "common/Format.h"
#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"

namespace glim {

namespace {

constexpr std::string_view kTag = "spin";

// The pay-line cell of the end strip, which fills the window while the reels rest.
void showOnPayLine(Scroller& reel, int symbol) {
    auto& cells = reel.positions;
    if (cells.size() >= 2) cells[cells.size() - 2]->ChangePosition(symbol);
}

} // namespace

void SlotMachine::paySpinLeftInFlight() {
    Prefs& prefs = engine().prefs();
    const std::string text = prefs.getString(PrefKeys::spinInFlight);
    if (text.empty()) return;
    Result<SpinRecord> parsed = SpinRecord::parse(text);
    std::string problem = parsed ? std::string() : parsed.error();
    if (parsed) {
        // The level never goes down, so the bet of a real spin is still open.
        const SpriteManager& rules = *SpriteManager::Instance();
        const std::vector<std::int32_t> bets = rules.getBetsList(rules.calculateLevel());
        if (std::ranges::find(bets, parsed.value().bet) == bets.end())
            problem = "the bet " + std::to_string(parsed.value().bet) + " is not open at this level";
    }
    if (!problem.empty()) {
        // Only a hand edit writes such a text; it is kept in the log, not paid and not retried.
        Log::warning(kTag, "the save's unfinished spin \"" + text + "\" cannot be paid (" + problem + "); it is dropped");
        prefs.setString(PrefKeys::spinInFlight, "");
        return;
    }
    const SpinRecord spin = parsed.value();
    spinInFlight_ = spin;
    const PayLineResult won = creditSpin(spin);
    finishSpin();
    // The reels rest on what that spin drew once they have built their cells, later in this
    // first frame; the label says what it paid.
    invoke("showPaidLine", 0.0f, [this, line = spin.symbols] {
        showOnPayLine(*positionsLeftScroll, line[0]);
        showOnPayLine(*positionsMiddleScroll, line[1]);
        showOnPayLine(*positionsRightScroll, line[2]);
    });
    if (winnings) winnings->setText(won.isWin() ? wonText(won, spin.currency) : "0");
    Log::info(kTag, "paid the spin the last run left unfinished: " + text);
}

} // namespace glim
