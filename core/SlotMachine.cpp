#include "core/SlotMachine.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "widgets/CoinScript.h"
#include "widgets/Liner.h"
#include "widgets/PressAbleButton.h"
#include "widgets/SpinCounter.h"

namespace glim {

SlotMachine::SlotMachine()
    : multiplierArray{100},
      positionsDataList{&Constants::position1Data, &Constants::position2Data, &Constants::position3Data,
                        &Constants::position4Data, &Constants::position5Data} {}

void SlotMachine::start() {
    addListners();
    imageHeight = positionImage ? positionImage->sprite().height : 0.0f;
    if (scrollerLeft) originalScrollPosition = scrollerLeft->position().y;
    if (scrollerLeftEnd) originalScrollEndPosition = scrollerLeftEnd->position().y;
    if (engine().prefs().getString(PrefKeys::hasInited) != "true") initFirstTime();
    initUninitedThings();
    setCachedData();
    multiplierArray = SpriteManager::Instance()->getBetsList(SpriteManager::Instance()->calculateLevel());
    keepBetIndexInList();
    updateData();
    updateTimeFromServer();
}

void SlotMachine::addListners() {
    if (creditsButton) creditsButton->onClick.addListener([this] { toggleCredits(); });
    if (creditsCloseButton) creditsCloseButton->onClick.addListener([this] { toggleCredits(); });
    if (spinButton) {
        spinButton->onPress.addListener([this] { rigAndSpin(); });
        spinButton->onReleased.addListener([this] { StopPlayAuto(); });
        spinButton->onLongPress.addListener([this] { PlayAuto(); });
    }
    if (buyButton) buyButton->onClick.addListener([this] { showStore(); });
    if (goldLine && goldLine->button) goldLine->button->onClick.addListener([this] { showStore(); });

    if (cheatMode) {
        if (cheatsButton) cheatsButton->onClick.addListener([this] { toggleCheatLayer(); });
        return;
    }
    // Without cheats the panel and its button never show, and nothing of the panel reaches here.
    if (cheatsButton) cheatsButton->object().setActive(false);
    if (cheatLayer) cheatLayer->object().setActive(false);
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
    if (prefs.getInt(PrefKeys::todaysChallengeStep) == -1 && dailyChallengeActiveImage)
        dailyChallengeActiveImage->object().setActive(false);
    if (spinCounter) spinCounter->UpdateDataFirstTime();
    updateMultiplier(currentMultiplierIndex);
    UpdatePercentages();
    updateCryptoImage();
    if (coinScript) coinScript->UpdateCoins(prefs.getInt(PrefKeys::coins));
}

void SlotMachine::resetAllData() {
    initFirstTime();
    updateData();
}

void SlotMachine::addToCoinCount(std::int32_t coinCount) {
    Prefs& prefs = engine().prefs();
    // Amounts wrap as 32-bit arithmetic does rather than overflowing.
    const auto sum = static_cast<std::uint32_t>(prefs.getInt(PrefKeys::coins)) + static_cast<std::uint32_t>(coinCount);
    prefs.setInt(PrefKeys::coins, static_cast<std::int32_t>(sum));
}

} // namespace glim
