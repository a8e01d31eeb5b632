// The controller's handlers of the game clock and the timed rewards.
#include <string>

#include "core/SlotMachine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "timed/ServerData.h"
#include "timed/ServerTimeReply.h"
#include "timed/TimeService.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "common/PackedDate.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "widgets/SpinCounter.h"

namespace glim {

namespace {

constexpr std::string_view kTag = "clock";

// The last piece of the URL after its final "/": empty for the root URL.
std::string_view lastPiece(std::string_view uri) {
    const auto slash = uri.rfind('/');
    return slash == std::string_view::npos ? uri : uri.substr(slash + 1);
}

} // namespace

void SlotMachine::onApplicationPause(bool paused) {
    if (paused) updateTimeFromServer();
}

void SlotMachine::updateTimeFromServer() { GetRequest(timeServerUrl); }

// Requests are not serialised: each applies its answer when it comes, the later one winning.
void SlotMachine::GetRequest(const std::string& uri) {
    engine().http().get(uri, [this, uri](HttpReply reply) {
        TimeService* clock = TimeService::Instance();
        if (!reply) {
            Log::debug(kTag, std::string(lastPiece(uri)) + ": Error: " + reply.error());
            if (!gotServerTime && !warnedNoTimeServer_) {
                warnedNoTimeServer_ = true;
                Log::warning(kTag, "no time server answers at " + uri + " (" + reply.error() +
                                       "); the timed rewards wait for it");
            }
            return;
        }
        ServerData data;
        Result<void> applied = fail("");
        if (auto serverTime = ServerTimeReply::serverTimeOf(reply.value())) {
            data.serverTime = std::move(serverTime).value();
            applied = saveDateString(data.serverTime);
        } else {
            applied = fail(serverTime.error());
        }
        if (!applied) {
            Log::debug(kTag, "unusable time server reply: " + applied.error());
            if (clock) clock->resetToZeroTime();
        }
    });
}

Result<void> SlotMachine::saveDateString(std::string_view dateString) {
    const auto parsed = ServerTimeReply::toDateTime(dateString);
    if (!parsed) return fail(parsed.error());
    TimeService* clock = TimeService::Instance();
    if (!clock) return fail("no game clock");
    const DateTime time = parsed.value();
    clock->applyServerTime(time);

    Prefs& prefs = engine().prefs();
    const DeviceClock& device = engine().deviceClock();
    const auto seed = [&](std::string_view key, DateTime date) {
        if (prefs.getString(key).empty()) prefs.setString(key, formatPackedDate(date, device));
    };
    seed(PrefKeys::startingDate, time);
    seed(PrefKeys::lastTimeGotDaily, time.addDays(-7));
    seed(PrefKeys::lastTimeGotExtraMana, time.addHours(-5));
    seed(PrefKeys::lastTimeGotGift, time.addDays(-7));
    seed(PrefKeys::lastTimeGotWheel, time.addDays(-7));
    gotServerTime = true;
    invoke("givePlayerDaily", 5.0f, [this] { givePlayerDaily(); });
    return {};
}

// A refill was credited: the mana bar re-reads the save and plays its fill.
void SlotMachine::addExtraMana() {
    if (spinCounter) spinCounter->UpdateData(true);
    updateSpinButtonLook();
}

// Offering the daily coins comes with the daily coins.
void SlotMachine::givePlayerDaily() {}

// Opening the wheel when a spin is due comes with the fortune wheel.
void SlotMachine::showWheelGame() {}

// The prize popup comes with the fortune wheel.
void SlotMachine::wheelGameFinished(std::int32_t /*coinsWon*/, eRewardType /*typeOfReward*/) {}

// Paying the free mana after the video comes with the free mana gift.
void SlotMachine::playerCollectedFreeCoins() {}

} // namespace glim
