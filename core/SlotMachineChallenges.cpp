// The controller's handlers of the daily challenges: the day change, what play counts, the
// popup of a finished challenge and its payout, once or doubled after the video.
#include <optional>
#include <string>

#include "challenges/DailyChallengeModal.h"
#include "challenges/DailyChallengePopup.h"
#include "challenges/DailyChallenges.h"
#include "common/SaturatingAdd.h"
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "services/AdsManager.h"
#include "timed/GameClock.h"

namespace glim {

void SlotMachine::showDailyChallengeModal() {
    if (!dailyChallengeModal) return;
    dailyChallengeModal->object().setActive(true);
    dailyChallengeModal->UpdateData();
}

// A clock without a server time counts from year 1, a Monday: it must not restart the chain.
// Nor may a day that goes back: the chain changes only when the trusted day moves forward.
void SlotMachine::timeChanged(DateTime time) {
    if (GameClock::trusted()) {
        Prefs& prefs = engine().prefs();
        const std::string name(dayOfWeekName(time.dayOfWeek()));
        const std::string today = GameClock::dayOf(time);
        const std::string chainDay = prefs.getString(PrefKeys::challengeDate);
        // A save from before the day was kept goes by the weekday's name, once.
        const bool newDay = chainDay.empty() ? name != prefs.getString(PrefKeys::challengeDay) : today > chainDay;
        if (chainDay.empty() && !newDay) prefs.setString(PrefKeys::challengeDate, today);
        if (newDay) {
            SpriteManager::Instance()->dayOfTheWeekChallenge = time.dayOfWeek();
            prefs.setString(PrefKeys::challengeDay, name);
            prefs.setString(PrefKeys::challengeDate, today);
            prefs.setInt(PrefKeys::todaysChallengeStep, 0);
            prefs.setInt(PrefKeys::currentChallengeProgress, 0);
            // A new chain is a new count: its first finish must offer its popup.
            lastChallengeWon = 0;
            if (dailyChallengeActiveImage) dailyChallengeActiveImage->object().setActive(true);
            if (dailyChallengeModal && dailyChallengeModal->object().activeSelf()) dailyChallengeModal->UpdateData();
        }
    }
    SetDot(time);
}

// The screen is redrawn while the day has challenges left, so a reached goal offers its popup
// at once, shown or not.
void SlotMachine::countChallenge(eChallengeType type, std::int32_t amount) {
    Prefs& prefs = engine().prefs();
    if (prefs.getInt(PrefKeys::todaysChallengeStep) == PrefKeys::todaysChallengeStepDone) return;
    DailyChallenges::count(prefs, type, amount);
    if (dailyChallengeModal) dailyChallengeModal->UpdateData();
}

void SlotMachine::countChallengeSpin(std::int32_t bet, std::int32_t coinsWon) {
    Prefs& prefs = engine().prefs();
    if (prefs.getInt(PrefKeys::todaysChallengeStep) == PrefKeys::todaysChallengeStepDone) return;
    DailyChallenges::countSpin(prefs, bet, coinsWon);
    if (dailyChallengeModal) dailyChallengeModal->UpdateData();
}

void SlotMachine::playerFinishedChallenge(std::int32_t coins) {
    Prefs& prefs = engine().prefs();
    const std::int32_t progress = prefs.getInt(PrefKeys::currentChallengeProgress);
    // A popup collected in this frame is no longer out.
    presentations_.update();
    // This progress has its popup out already, or waiting for its turn.
    if (lastChallengeWon == progress || openChallengePopup_.popup || presentations_.has(PresentationKind::ChallengePopup))
        return;
    lastChallengeWon = progress;
    const std::string day = prefs.getString(PrefKeys::challengeDay);
    const std::int32_t step = prefs.getInt(PrefKeys::todaysChallengeStep);
    if (!popupLayer || !dailyChallengePopup.build) {
        Log::warning("challenges", "no challenge popup in the scene; the reward of " + std::to_string(coins) +
                                       " coins is paid at once");
        playerCollectedChallenge(coins);
        return;
    }
    // The day and step are the finish's own, whenever the popup gets its turn.
    present(PresentationKind::ChallengePopup, [this, coins, day, step] { openChallengePopup(coins, day, step); },
            [this] { return openChallengePopup_.popup != nullptr; });
}

void SlotMachine::openChallengePopup(std::int32_t coins, const std::string& day, std::int32_t step) {
    const Vec3 centre = popupLayer->position() + Vec3{Engine::kCanvasSize.x / 2.0f, Engine::kCanvasSize.y / 2.0f, 0.0f};
    SceneObject& object = SceneObject::instantiate(dailyChallengePopup, *popupLayer, centre);
    openChallengePopup_ = {&object, coins, day, step};
    DailyChallengePopup* popup = object.getComponent<DailyChallengePopup>();
    if (!popup) return;
    popup->UpdateData();
    auto collect = [this] {
        // The doubled reward is on its way; this tap must not take the popup from it.
        if (dailyChallengeModal && dailyChallengeModal->isInvoking("notifyCollectedDouble")) return;
        collectChallengePopup(1, true);
    };
    // Escape collects too, rather than hide a reward that would then never come back.
    if (ModalLayer* layer = popupLayer->getComponent<ModalLayer>()) layer->setCloser(object, collect);
    if (popup->collectButton) popup->collectButton->onClick.addListener(collect);
    if (popup->doubleButton)
        popup->doubleButton->onClick.addListener([this, popup] {
            const bool shown = dailyChallengeModal && dailyChallengeModal->playerWantsDouble();
            if (!shown && popup->statusText)
                popup->statusText->setText("No video is ready yet. Try again in a moment.");
        });
}

void SlotMachine::collectChallengePopup(std::int32_t times, bool withInterstitial) {
    if (!openChallengePopup_.popup) return;
    if (!clockLetsPay("the challenge's coins")) {
        if (auto* popup = openChallengePopup_.popup->getComponent<DailyChallengePopup>(); popup && popup->statusText)
            popup->statusText->setText("Waiting for the game clock. Try again in a moment.");
        return;
    }
    const OpenChallengePopup open = openChallengePopup_;
    openChallengePopup_ = {};
    // Its ad takes its turn after the popup, when the ads' rule lets it.
    if (withInterstitial && !noAds)
        presentations_.request(
            PresentationKind::CollectAd,
            [] { if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialDailyChallenge(); },
            [] { const AdsManager* ads = AdsManager::Instance(); return ads && ads->adShowing(); });
    if (DailyChallengePopup* popup = open.popup->getComponent<DailyChallengePopup>()) {
        if (popup->collectButton) popup->collectButton->onClick.removeAllListeners();
        if (popup->doubleButton) popup->doubleButton->onClick.removeAllListeners();
    }
    open.popup->destroy();
    const std::int32_t coins = times == 2 ? saturatingAdd(open.coins, open.coins) : open.coins;
    const Prefs& prefs = engine().prefs();
    if (prefs.getString(PrefKeys::challengeDay) == open.day && prefs.getInt(PrefKeys::todaysChallengeStep) == open.step) {
        playerCollectedChallenge(coins);
        return;
    }
    // Finished before the day changed: the coins are the player's, the new chain stays as it is.
    addToCoinCount(coins);
    updateCoinCount();
}

void SlotMachine::playerCollectedChallenge(std::int32_t coinsWon) {
    addToCoinCount(coinsWon);
    updateCoinCount();
    Prefs& prefs = engine().prefs();
    const std::int32_t step = prefs.getInt(PrefKeys::todaysChallengeStep);
    prefs.setInt(PrefKeys::currentChallengeProgress, 0);
    // The next finish starts from 0 again, whatever number this one ended on.
    lastChallengeWon = 0;
    sendAnalytics("collectedChallenge", {{"step", step}});
    if (step >= kLastChallengeStep || step < 0) {
        if (dailyChallengeActiveImage) dailyChallengeActiveImage->object().setActive(false);
        prefs.setInt(PrefKeys::todaysChallengeStep, PrefKeys::todaysChallengeStepDone);
    } else {
        prefs.setInt(PrefKeys::todaysChallengeStep, step + 1);
        const std::optional<Challenge> next = DailyChallenges::current(prefs);
        if (next && next->type == eChallengeType::EarnInSpins) prefs.setInt(PrefKeys::leftInEarnInSpins, next->earnInSpins);
    }
    if (dailyChallengeModal) dailyChallengeModal->UpdateData();
}

} // namespace glim
