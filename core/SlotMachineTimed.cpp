// The controller's handlers of the game clock and the timed rewards.
#include <memory>
#include <string>

#include "core/SlotMachine.h"
#include "platform/AudioSource.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "timed/ServerData.h"
#include "timed/ServerTimeReply.h"
#include "timed/TimeService.h"
#include "timed/TimeTrust.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "common/PackedDate.h"
#include "common/SaturatingAdd.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "services/AdsManager.h"
#include "services/FreeCoinsModal.h"
#include "timed/DailyComponent.h"
#include "timed/DailyModal.h"
#include "timed/FreeManaComponent.h"
#include "timed/GameClock.h"
#include "timed/WheelComponent.h"
#include "timed/WheelGame.h"
#include "widgets/RewardPopup.h"
#include "widgets/SpinCounter.h"

namespace glim {

namespace {

constexpr std::string_view kTag = "clock";

// The last piece of the URL after its final "/": empty for the root URL.
std::string_view lastPiece(std::string_view uri) {
    const auto slash = uri.rfind('/');
    return slash == std::string_view::npos ? uri : uri.substr(slash + 1);
}

// The four-hour coin gift's coins; the game does not offer that gift.
constexpr std::int32_t kFourHourGiftCoins = 1000;
// The daily gift is offered this long after the game clock is set by the server.
constexpr float kDailyOfferDelaySeconds = 5.0f;
// A first server answer dates the rewards back so that each is due at once: the daily coins,
// the free mana and the wheel a week, the refill five hours.
constexpr double kRewardsDueDaysBack = 7.0;
constexpr double kRefillDueHoursBack = 5.0;

// Free mana, the free gift and the daily coins all pay 10 + 3 per level.
std::int32_t giftAmount() {
    const SpriteManager* rules = SpriteManager::Instance();
    return rules ? rules->getCoinsForDaily(rules->calculateLevel()) : 0;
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
    const TimeTrust::Judgement judged = clock->offerServerTime(time);
    if (judged.verdict != TimeTrust::Verdict::Trusted) {
        Log::warning(kTag, "time server answer " + time.toIso8601(engine().deviceClock()) + " not trusted: " +
                               judged.reason + "; nothing timed moves");
        if (judged.verdict == TimeTrust::Verdict::Held && confirmationsAsked_ < kMaxConfirmations) {
            ++confirmationsAsked_;
            GetRequest(timeServerUrl);
        }
        return {};
    }
    confirmationsAsked_ = 0;

    Prefs& prefs = engine().prefs();
    const DeviceClock& device = engine().deviceClock();
    const auto seed = [&](std::string_view key, DateTime date) {
        if (prefs.getString(key).empty()) prefs.setString(key, formatPackedDate(date, device));
    };
    seed(PrefKeys::startingDate, time);
    seed(PrefKeys::lastTimeGotDaily, time.addDays(-kRewardsDueDaysBack));
    seed(PrefKeys::lastTimeGotExtraMana, time.addHours(-kRefillDueHoursBack));
    seed(PrefKeys::lastTimeGotGift, time.addDays(-kRewardsDueDaysBack));
    seed(PrefKeys::lastTimeGotWheel, time.addDays(-kRewardsDueDaysBack));
    if (freeManaComponent) freeManaComponent->UpdateNextGiftTime();
    gotServerTime = true;
    invoke("givePlayerDaily", kDailyOfferDelaySeconds, [this] { givePlayerDaily(); });
    return {};
}

bool SlotMachine::clockLetsPay(std::string_view what) {
    if (GameClock::trusted()) return true;
    Log::info(kTag, std::string(what) + " waits for a trusted game clock; asking the time server again");
    if (engine().http().inFlight() == 0) updateTimeFromServer();
    return false;
}

void SlotMachine::bringStoredDatesBackTo(DateTime now) {
    Prefs& prefs = engine().prefs();
    const DeviceClock& device = engine().deviceClock();
    for (const PrefKey& key : {PrefKeys::startingDate, PrefKeys::lastTimeGotDaily, PrefKeys::lastTimeGotExtraMana,
                                 PrefKeys::lastTimeGotGift, PrefKeys::lastTimeGotWheel}) {
        const auto stored = GameClock::stored(engine(), key);
        if (!stored || !(*stored - now > TimeSpan())) continue;
        Log::warning(kTag, std::string(key) + " was " + device.toUtc(*stored).toIso8601(device) +
                               ", later than the trusted time " + now.toIso8601(device) + "; brought back to it");
        prefs.setString(key, formatPackedDate(now, device));
        if (key == PrefKeys::lastTimeGotGift && freeManaComponent) freeManaComponent->UpdateNextGiftTime();
    }
    const std::string day = prefs.getString(PrefKeys::challengeDate);
    const std::string today = GameClock::dayOf(now);
    if (!day.empty() && day > today) {
        Log::warning(kTag, "the challenge day " + day + " is later than the trusted day " + today + "; brought back to it");
        prefs.setString(PrefKeys::challengeDate, today);
    }
}

// A refill was credited: the mana bar re-reads the save and plays its fill, with a sound.
void SlotMachine::addExtraMana() {
    if (spinCounter) spinCounter->UpdateData(true);
    if (rewardAudioSource) rewardAudioSource->play();
}

void SlotMachine::givePlayerDaily() {
    if (!gotServerTime || !dailyComponent) return;
    if (!dailyComponent->isAbleToCollect(GameClock::now()) || !dailyModal) return;
    // Due on its own timer; shown when the screen is free.
    if (presentations_.has(PresentationKind::DailyOffer)) return;
    present(PresentationKind::DailyOffer, [this] { showDailyModal(); }, [this] { return dailyModal->object().activeSelf(); });
}

void SlotMachine::showDailyModal() {
    if (!dailyModal) return;
    dailyModal->refresh();
    dailyModal->object().setActive(true);
}

void SlotMachine::hideDailyModal() {
    if (dailyModal) dailyModal->object().setActive(false);
}

void SlotMachine::wireDailyModal() {
    if (dailyModal->collectButton) dailyModal->collectButton->onClick.addListener([this] { playerCollectedDaily(); });
    if (dailyModal->watchVideoButton) dailyModal->watchVideoButton->onClick.addListener([this] { watchDailyVideo(); });
}

void SlotMachine::playerCollectedDaily() { payDaily(1); }

void SlotMachine::playerCollectedDailyDouble() { payDaily(2); }

void SlotMachine::watchDailyVideo() {
    if (!dailyComponent || !dailyComponent->isAbleToCollect(GameClock::now())) {
        hideDailyModal();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // Out of the ad's callback, into a later frame, as the free mana does.
    const bool shown = ads->ShowRewardedVideoFor(
        [this] { invoke("playerCollectedDailyDouble", 0.01f, [this] { playerCollectedDailyDouble(); }); });
    if (!shown && dailyModal && dailyModal->videoStatusText)
        dailyModal->videoStatusText->setText("No video is ready yet. Try again in a moment.");
}

void SlotMachine::payDaily(std::int32_t times) {
    hideDailyModal();
    // Once per calendar day of a trusted clock, however the buttons are pressed.
    if (!clockLetsPay("the daily coins") || !dailyComponent || !dailyComponent->isAbleToCollect(GameClock::now()))
        return;
    const std::int32_t amount = giftAmount();
    sendDailyNotification(0);
    for (std::int32_t i = 0; i < times; ++i) addToCoinCount(amount);
    updateCoinCount();
    GameClock::storeNow(engine(), PrefKeys::lastTimeGotDaily);
}

void SlotMachine::SetDot(DateTime time) {
    if (!freeCoinsDot) return;
    const bool due = GameClock::storedOrNow(engine(), PrefKeys::lastTimeGotGift) + GameClock::kOneHour - time < TimeSpan();
    if (freeCoinsDot->activeSelf() != due) freeCoinsDot->setActive(due);
}

void SlotMachine::playerCollectedGift() {
    sendGiftNotification();
    addToCoinCount(kFourHourGiftCoins);
    updateCoinCount();
    if (GameClock::trusted())
        GameClock::storeNow(engine(), PrefKeys::lastTimeGotGift);
}

void SlotMachine::hideGiftModal() {}

void SlotMachine::showWheelGame() {
    if (wheelComponent && wheelGame && wheelComponent->CanCollect()) wheelGame->Show();
}

// The prize on a popup over the wheel; collecting it pays, closes the wheel and says when the
// next spin is due.
void SlotMachine::wheelGameFinished(std::int32_t coinsWon, eRewardType typeOfReward) {
    SceneObject* popupObject = nullptr;
    RewardPopup* popup = nullptr;
    if (popupLayer && rewardPopupTemplate.build) {
        // Centred on the canvas, over the wheel.
        const Vec3 centre = popupLayer->position() + Vec3{Engine::kCanvasSize.x / 2.0f, Engine::kCanvasSize.y / 2.0f, 0.0f};
        popupObject = &SceneObject::instantiate(rewardPopupTemplate, *popupLayer, centre);
        popup = popupObject->getComponent<RewardPopup>();
    } else {
        Log::warning("wheel", "no reward popup in the scene; the prize of " + std::to_string(coinsWon) +
                                  " coins is paid at once");
    }
    auto collected = std::make_shared<bool>(false);
    auto collect = [this, popupObject, collected](std::int32_t coins) {
        // Collect may be pressed again before the popup is gone: the prize is paid once.
        if (*collected || !clockLetsPay("the wheel's prize")) return;
        *collected = true;
        if (wheelGame) {
            wheelGame->object().setActive(false);
            wheelGame->Reset();
        }
        // Its ad takes its turn after the popup, when the ads' rule lets it.
        if (!noAds)
            presentations_.request(
                PresentationKind::CollectAd,
                [] { if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialWheel(); },
                [] { const AdsManager* ads = AdsManager::Instance(); return ads && ads->adShowing(); });
        addToCoinCount(coins);
        updateCoinCount();
        if (popupObject) popupObject->destroy();
        sendWheelNotification();
    };
    if (!popup) {
        collect(coinsWon);
        return;
    }
    popup->UpdateData(typeOfReward, coinsWon, "Wheel Reward");
    popup->OnRewardCollected.addListener(collect);
    // Over the wheel the player opened, at once; what comes after it (its ad) waits for it.
    present(PresentationKind::RewardPopup, {}, [collected] { return !*collected; });
}

// Out of the ad SDK's callback, into a later frame.
void SlotMachine::playerCollectedFreeCoins() {
    invoke("instanciateManaReward", 0.01f, [this] { instanciateManaReward(); });
}

void SlotMachine::instanciateManaReward() {
    if (!popupLayer || !rewardPopupTemplate.build) return;
    const std::int32_t reward = giftAmount();
    SceneObject& popupObject = SceneObject::instantiate(rewardPopupTemplate, *popupLayer, {540.0f, 960.0f, 0.0f});
    RewardPopup* popup = popupObject.getComponent<RewardPopup>();
    if (!popup) {
        popupObject.destroy();
        return;
    }
    popup->UpdateData(eRewardType::Reward2, reward, "Free Mana");
    if (freeCoinsModal) freeCoinsModal->object().setActive(false);
    auto collected = std::make_shared<bool>(false);
    present(PresentationKind::RewardPopup, {}, [collected] { return !*collected; });
    popup->OnRewardCollected.addListener([this, reward, popup, collected](std::int32_t /*collected*/) {
        if (!clockLetsPay("the free mana")) return;
        *collected = true;
        SceneObject& shown = popup->object();
        shown.setActive(false);
        Prefs& prefs = engine().prefs();
        prefs.setInt(PrefKeys::spins, saturatingAdd(prefs.getInt(PrefKeys::spins), reward));
        if (spinCounter) spinCounter->UpdateData(true);
        GameClock::storeNow(engine(), PrefKeys::lastTimeGotGift);
        if (freeManaComponent) freeManaComponent->UpdateNextGiftTime();
        popup->OnRewardCollected.removeAllListeners();
        shown.destroy();
        sendGiftNotification();
    });
}

} // namespace glim
