/*
 * Connects the panel's buttons to operations of three kinds: some write Prefs and then raise
 * onUpdateData, two move the TimeService clock, and resetData and handleRigWin only raise an event
 * for listeners to act on. Typed numbers pass through read, and an operation that gets nothing
 * back returns before it changes anything. Values are stored before onUpdateData is raised, so a
 * listener that rereads the save finds the new ones.
 */
#include "devtools/CheatL.h"

#include <charconv>
#include <string>

#include "challenges/DailyChallengeModal.h"
#include "common/PackedDate.h"
#include "common/SaturatingAdd.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/DeviceClock.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TextInput.h"
#include "rules/PrefKeys.h"
#include "timed/TimeService.h"

namespace glim {

std::string_view CheatL::typeName() const { return "CheatL"; }

void CheatL::start() {
    // Each listener holds a bare this, so the panel must still exist whenever a bound button is
    // clicked.
    const auto bind = [this](Button* button, void (CheatL::*operation)()) {
        if (button) button->onClick.addListener([this, operation] { (this->*operation)(); });
    };
    bind(rigWinButton, &CheatL::handleRigWin);
    bind(resetEventsButton, &CheatL::resetEvents);
    bind(skipDayButton, &CheatL::skipDay);
    bind(addTimeButton, &CheatL::addTime);
    bind(resetDataButton, &CheatL::resetData);
    bind(completeChallengesButton, &CheatL::completeChallenges);
    bind(setManaButton, &CheatL::setMana);
    bind(getCoinsButton, &CheatL::getCoins);
    bind(getExpButton, &CheatL::getExp);
}

std::optional<std::int32_t> CheatL::read(const TextInput* input, std::string_view name, bool emptyIsZero) const {
    // A missing input counts as empty text: 0 where emptyIsZero is set, otherwise refused like any
    // other bad text.
    const std::string text = input ? input->text() : std::string();
    if (text.empty() && emptyIsZero) return 0;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12a" parses as 12 but ends early, while 3000000000 is read to its
    // end and fails as out of range.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        Log::debug("cheats", std::string(name) + ": \"" + text + "\" is not a 32-bit integer; nothing done");
        return std::nullopt;
    }
    return value;
}

void CheatL::addToKey(std::string_view key, const TextInput* input, std::string_view name) {
    const auto amount = read(input, name);
    if (!amount) return;
    Prefs& prefs = engine().prefs();
    // Adds to the stored value, where setMana replaces it; with 500 saved, typing -200 leaves 300.
    prefs.setInt(key, saturatingAdd(prefs.getInt(key), *amount));
    onUpdateData.invoke();
}

void CheatL::getCoins() { addToKey(PrefKeys::coins, getCoinsInput, "getCoinsInput"); }

void CheatL::getExp() { addToKey(PrefKeys::exp, getExpInput, "getExpInput"); }

void CheatL::setMana() {
    const auto mana = read(setManaInput, "setManaInput");
    if (!mana) return;
    engine().prefs().setInt(PrefKeys::spins, *mana);
    onUpdateData.invoke();
}

void CheatL::addTime() {
    // All three are read before the clock moves, so a bad one moves nothing.
    const auto hours = read(addHoursToTimeInput, "addHoursToTimeInput", true);
    const auto minutes = read(addMinutesToTimeInput, "addMinutesToTimeInput", true);
    const auto seconds = read(addSecondsToTimeInput, "addSecondsToTimeInput", true);
    TimeService* clock = TimeService::Instance();
    if (!hours || !minutes || !seconds || !clock) return;
    // The offsets are chained on one reading of the clock and applied by a single update: 1 hour,
    // 30 minutes and empty seconds move it 90 minutes on, and negative numbers move it back.
    clock->UpdateTime(clock->GetTime().addHours(*hours).addMinutes(*minutes).addSeconds(*seconds));
}

void CheatL::skipDay() {
    if (TimeService* clock = TimeService::Instance()) clock->UpdateTime(clock->GetTime().addDays(1));
}

void CheatL::resetEvents() {
    const TimeService* clock = TimeService::Instance();
    if (!clock) return;
    const DateTime now = clock->GetTime();
    Prefs& prefs = engine().prefs();
    // One stamp serves all three dates. It is counted back from the game's clock, which the panel
    // can move; the device clock only supplies the UTC offset for the text.
    const std::string weekAgo = formatPackedDate(now.addDays(-7), engine().deviceClock());
    prefs.setString(PrefKeys::lastTimeGotDaily, weekAgo);
    prefs.setString(PrefKeys::lastTimeGotGift, weekAgo);
    prefs.setString(PrefKeys::lastTimeGotWheel, weekAgo);
    prefs.setString(PrefKeys::challengeDay, std::string(dayOfWeekName(now.dayOfWeek())));
    prefs.setInt(PrefKeys::todaysChallengeStep, 0);
    prefs.setInt(PrefKeys::currentChallengeProgress, 0);
    onUpdateData.invoke();
    if (dailyChallengeModal) dailyChallengeModal->UpdateData();
}

void CheatL::completeChallenges() {
    // resetEvents undoes this mark by putting the step back to 0.
    engine().prefs().setInt(PrefKeys::todaysChallengeStep, -1);
    onUpdateData.invoke();
    if (dailyChallengeModal) dailyChallengeModal->UpdateData();
}

void CheatL::resetData() { OnResetData.invoke(); }

void CheatL::handleRigWin() {
    const auto count = read(rigWinNumberInput, "rigWinNumberInput");
    // Both inputs are read before either is tested, so two bad ones each get their debug line.
    const auto symbol = read(rigWinSymbolInput, "rigWinSymbolInput");
    if (!count || !symbol) return;
    // The reels hold symbols 1 to 7 only, for a pair as for three of a kind.
    if ((*count != 2 && *count != 3) || *symbol < 1 || *symbol > 7) {
        Log::debug("cheats", "a rigged win takes 2 or 3 of a symbol from 1 to 7; nothing done");
        return;
    }
    // The panel counts symbols from 1 and the event from 0: typing 3 and 7 raises (3, 6).
    onRigWin.invoke(*count, *symbol - 1);
}

} // namespace glim
