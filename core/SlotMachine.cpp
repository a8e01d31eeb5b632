#include "core/SlotMachine.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/SaturatingAdd.h"

#include "challenges/DailyChallengeModal.h"
#include "devtools/CheatL.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Prefs.h"
#include "progression/CoinCollectionButton.h"
#include "progression/CoinProgressionModal.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "services/AdsManager.h"
#include "timed/DailyComponent.h"
#include "timed/ExtraManaComponent.h"
#include "timed/FreeManaComponent.h"
#include "timed/TimeService.h"
#include "timed/WheelComponent.h"
#include "timed/WheelGame.h"
#include "widgets/CoinScript.h"
#include "widgets/Liner.h"
#include "widgets/PressAbleButton.h"
#include "widgets/SpinCounter.h"
#include "widgets/TrophyLiner.h"
#include "widgets/TrophyModal.h"
#include "widgets/WinModal.h"

namespace glim {

SlotMachine::SlotMachine()
    : positionsDataList{Constants::drawableSymbols.begin(), Constants::drawableSymbols.end()},
      multiplierArray{Constants::baseWin} {}

void SlotMachine::start() {
    requireScene();
    addListners();
    // After everything else in every frame: a payout on the reels' timer or a refill on the
    // clock's tick comes after the frame's updates, and the window may draw that frame and sleep.
    // A listener of two pointers: the engine copies it every frame without an allocation.
    engine().onEndOfFrame.addListener([this, alive = frameListenerAlive_.get()] {
        if (!*alive) return;
        presentations_.update();
        // Autoplay waits under whatever is over the reels, queued or a panel the player opened,
        // and goes on once the screen is clear.
        if (autoplayWaiting_ && screenClearForAutoplay()) {
            autoplayWaiting_ = false;
            invoke("autoSpin", 0.0f, [this] { autoSpin(); });
        }
        if (!object().activeInHierarchy()) return;
        updateSpinButtonLook();
        updateBetButtonsLook();
        updateGiftIconLook();
    });
    wirePresentations();
    imageHeight = positionImage ? positionImage->sprite().height : 0.0f;
    originalScrollPosition = scrollerLeft->position().y;
    originalScrollEndPosition = scrollerLeftEnd->position().y;
    if (engine().prefs().getString(PrefKeys::hasInited) != "true") initFirstTime();
    initUninitedThings();
    // Before anything can start a new spin or show a balance, the last run's spin is paid.
    paySpinLeftInFlight();
    setCachedData();
    multiplierArray = SpriteManager::Instance()->getBetsList(SpriteManager::Instance()->calculateLevel());
    keepBetIndexInList();
    updateData();
    updateTimeFromServer();
}

// The reels, their strips and the rules service are used on every spin without a check; a
// scene that leaves one out is a build mistake, reported here once and by name.
void SlotMachine::requireScene() const {
    const std::pair<const void*, const char*> required[] = {
        {scrollerLeft, "scrollerLeft"},
        {scrollerMiddle, "scrollerMiddle"},
        {scrollerRight, "scrollerRight"},
        {scrollerLeftEnd, "scrollerLeftEnd"},
        {scrollerMiddleEnd, "scrollerMiddleEnd"},
        {scrollerRightEnd, "scrollerRightEnd"},
        {positionsLeftScroll, "positionsLeftScroll"},
        {positionsMiddleScroll, "positionsMiddleScroll"},
        {positionsRightScroll, "positionsRightScroll"},
        {SpriteManager::Instance(), "the SpriteManager instance"},
    };
    std::string missing;
    for (const auto& [reference, name] : required)
        if (!reference) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty()) throw std::logic_error("SlotMachine cannot start: the scene did not set " + missing);
}

namespace {

// The button on a component's own object; nullptr when the component or its button is missing.
Button* buttonOn(const Component* component) {
    return component ? component->object().getComponent<Button>() : nullptr;
}

} // namespace

// One listener a row, in a fixed order. A reference the scene leaves out skips its row and
// keeps the order of the others.
void SlotMachine::addListners() {
    if (creditsButton) creditsButton->onClick.addListener([this] { toggleCredits(); });
    if (extraManaComponent) extraManaComponent->OnExtraMoneyDeserved.addListener([this] { addExtraMana(); });
    if (creditsCloseButton) creditsCloseButton->onClick.addListener([this] { toggleCredits(); });
    if (trophyModalIconButton) trophyModalIconButton->onClick.addListener([this] { showTrophyModal(); });
    if (cryptoMapButton) cryptoMapButton->onClick.addListener([this] { toggleCryptoMapModal(); });
    if (trophyModal && trophyModal->closeButton)
        trophyModal->closeButton->onClick.addListener([this] { hideTrophyModal(); });
    if (spinButton) spinButton->onPress.addListener([this] { rigAndSpin(); });
    if (winModal && winModal->shareButton) winModal->shareButton->onClick.addListener([this] { Share(); });
    if (spinButton) spinButton->onReleased.addListener([this] { StopPlayAuto(); });
    if (spinButton) spinButton->onLongPress.addListener([this] { PlayAuto(); });
    if (dailyComponent) dailyComponent->userCollecting.addListener([this] { givePlayerDaily(); });
    if (dailyModal) wireDailyModal();
    if (Button* wheelButton = buttonOn(wheelComponent)) wheelButton->onClick.addListener([this] { showWheelGame(); });
    if (wheelGame)
        wheelGame->OnWheelGameFinished.addListener(
            [this](std::int32_t coins, eRewardType type) { wheelGameFinished(coins, type); });
    if (coinProgressionModal && coinProgressionModal->closeButton)
        coinProgressionModal->closeButton->onClick.addListener([this] { toggleCryptoMapModal(); });
    if (coinProgressionModal) {
        coinProgressionModal->OnlockRequested.addListener([this](eCryptoCurrency type) { handleLock(type); });
        coinProgressionModal->OnSwitchRequested.addListener([this](eCryptoCurrency type) { handleSwitchCrypto(type); });
    }
    if (dailyChallengeButton) dailyChallengeButton->onClick.addListener([this] { showDailyChallengeModal(); });
    if (dailyChallengeModal)
        dailyChallengeModal->onPlayerFinishedChallenge.addListener(
            [this](std::int32_t coins) { playerFinishedChallenge(coins); });
    if (dailyChallengeModal)
        dailyChallengeModal->onPlayerCollected.addListener(
            [this](bool isDouble) { collectChallengePopup(isDouble ? 2 : 1, false); });
    if (Button* freeManaButton = buttonOn(freeManaComponent))
        freeManaButton->onClick.addListener([this] { toggleFreeCoins(); });
    if (AdsManager* ads = AdsManager::Instance()) ads->videoDidFinish.addListener([this] { playerCollectedFreeCoins(); });
    if (TimeService* clock = TimeService::Instance()) {
        clock->onTimeChanged.addListener([this](DateTime time) { timeChanged(time); });
        clock->onTrustedTime.addListener([this](DateTime time) { bringStoredDatesBackTo(time); });
    }
    if (coinCollectionButton) coinCollectionButton->onClick.addListener([this] { toggleCoinCollectionModal(); });
    if (coinCollectionModal) coinCollectionModal->OnClose.addListener([this] { toggleCoinCollectionModal(); });
    if (buyButton) buyButton->onClick.addListener([this] { showStore(); });
    if (goldLine && goldLine->button) goldLine->button->onClick.addListener([this] { showStore(); });
    addServiceListners();

    if (cheatMode) {
        if (cheatLayer) {
            cheatLayer->onRigWin.addListener([this](std::int32_t num, std::int32_t position) { SpinAndRig(num, position); });
            cheatLayer->onUpdateData.addListener([this] { updateData(); });
            cheatLayer->OnResetData.addListener([this] { resetAllData(); });
        }
        if (cheatsButton) cheatsButton->onClick.addListener([this] { toggleCheatLayer(); });
        return;
    }
    // Without cheats the panel and its button never show, and nothing of the panel reaches here.
    if (cheatsButton) cheatsButton->object().setActive(false);
    if (cheatLayer) cheatLayer->object().setActive(false);
}

void SlotMachine::wirePresentations() {
    // A popup that asks the player to act ends autoplay: the player decides what comes next.
    presentations_.onAsksToAct.addListener([this](PresentationKind) {
        autoplayWaiting_ = false;
        // The held button lets go as a press would, so the next press spins again.
        if (spinButton && spinButton->isHeld()) spinButton->ForcePressDown();
        StopPlayAuto();
    });
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->timedInterstitialDue = [this, alive = std::weak_ptr<bool>(alive_)] {
        const auto token = alive.lock();
        AdsManager* manager = AdsManager::Instance();
        if (!token || !*token || !manager) return;
        presentations_.request(
            PresentationKind::TimedAd, [] { if (AdsManager* shown = AdsManager::Instance()) shown->ShowInterstitial(); },
            [] { const AdsManager* shown = AdsManager::Instance(); return shown && shown->adShowing(); });
    };
}

bool SlotMachine::screenClearForAutoplay() const {
    return presentations_.clear() && !(modalLayer && modalLayer->anyOpen());
}

double SlotMachine::playTime() const { return engine().time(); }

void SlotMachine::present(PresentationKind kind, std::function<void()> show, std::function<bool()> stillShown) {
    presentations_.request(kind, std::move(show), std::move(stillShown));
}

void SlotMachine::toggleCheatLayer() {
    if (!cheatLayer) return;
    SceneObject& panel = cheatLayer->object();
    panel.setActive(!panel.activeInHierarchy());
}

void SlotMachine::setCachedData() {
    currentMultiplierIndex = engine().prefs().getInt(PrefKeys::currentMultiplierIndex);
}

void SlotMachine::updateData() {
    Prefs& prefs = engine().prefs();
    SpriteManager& rules = *SpriteManager::Instance();
    multiplierArray = rules.getBetsList(rules.calculateLevel());
    if (prefs.getInt(PrefKeys::todaysChallengeStep) == PrefKeys::todaysChallengeStepDone && dailyChallengeActiveImage)
        dailyChallengeActiveImage->object().setActive(false);
    if (spinCounter) spinCounter->UpdateDataFirstTime();
    updateMultiplier(currentMultiplierIndex);
    UpdatePercentages();
    showPlayedCurrency();
    updateCoinCollection();
    if (coinProgressionModal) coinProgressionModal->Refresh(-1);
    if (coinScript) coinScript->UpdateCoins(prefs.getInt(PrefKeys::coins));
}

void SlotMachine::resetAllData() {
    initFirstTime();
    updateData();
}

void SlotMachine::addToCoinCount(std::int32_t coinCount) {
    Prefs& prefs = engine().prefs();
    prefs.setInt(PrefKeys::coins, saturatingAdd(prefs.getInt(PrefKeys::coins), coinCount));
}

void SlotMachine::updateCoinCount() {
    if (coinScript) coinScript->UpdateCoinsWithAnimation(engine().prefs().getInt(PrefKeys::coins));
}

} // namespace glim
