// The payout of a spin once the right reel has stopped: evaluate the pay line, credit what it
// won, show it, and keep the statistics.
#include "core/PayLine.h"
#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "common/Format.h"
#include "common/WrappingAdd.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "services/Rater.h"
#include "widgets/CoinScript.h"
#include "widgets/SpinCounter.h"

namespace glim {

namespace {

void setHighlight(Scroller& reel, Highlight highlight) {
    if (highlight == Highlight::On) reel.TurnOnCenter();
    else if (highlight == Highlight::Off) reel.TurnOffCenter();
}

// Every picture of the win animation shows what was won.
void showOnAllImages(SceneObject& object, const Sprite& sprite) {
    if (Image* image = object.getComponent<Image>()) image->setSprite(sprite);
    for (const auto& child : object.children()) showOnAllImages(*child, sprite);
}

} // namespace

std::array<int, 3> SlotMachine::payLine() const {
    return {static_cast<int>(positionsLeftScroll->positions[1]->position),
            static_cast<int>(positionsMiddleScroll->positions[1]->position),
            static_cast<int>(positionsRightScroll->positions[1]->position)};
}

void SlotMachine::showMiddle() {
    Prefs& prefs = engine().prefs();
    SpriteManager& rules = *SpriteManager::Instance();
    const std::int32_t bet = currentBet();
    const eCryptoCurrency currency = rules.currentCrypto();
    const CryptoData* crypto = Constants::findCrypto(currency);
    const PayLineResult won =
        evaluatePayLine(payLine(), bet, crypto ? crypto->valueMultiplier : 0.0, positionsDataList);
    lastPayLine = won;

    setHighlight(*positionsLeftScroll, won.highlights[0]);
    setHighlight(*positionsMiddleScroll, won.highlights[1]);
    setHighlight(*positionsRightScroll, won.highlights[2]);

    const std::int32_t spinsBefore = prefs.getInt(PrefKeys::numberOfSpins);
    if (!hasAskedToRate && prefs.getString(PrefKeys::hasRated) != PrefKeys::kTrue && spinsBefore % 40 == 20) {
        hasAskedToRate = true;
        if (rater) rater->Rate();
    }

    Animator* winAnimation = coinsWinAnimationComponent ? coinsWinAnimationComponent->getComponent<Animator>() : nullptr;
    auto playWin = [&](std::string_view state, const Sprite& sprite) {
        if (!coinsWinAnimationComponent) return;
        if (winAnimation) winAnimation->play(state);
        showOnAllImages(*coinsWinAnimationComponent, sprite);
    };

    if (won.isWin()) {
        if (coinAudioSource) coinAudioSource->play();
        if (won.crypto > 0) {
            playWin("CryptoWin", rules.GetCurrentCryptoSprite());
            const std::string key = PrefKeys::coinCountKey(currency);
            prefs.setInt(key, wrappingAdd(prefs.getInt(key), won.crypto));
        }
        if (won.spins > 0) {
            playWin("SpinsWin", rules.position2);
            prefs.setInt(PrefKeys::spins, wrappingAdd(prefs.getInt(PrefKeys::spins), won.spins));
            if (spinCounter) spinCounter->UpdateData(true);
        }
        if (won.coins > 0) {
            if (won.spins <= 0 && won.crypto <= 0) playWin("coinsWin", rules.currencySprite);
            prefs.setInt(PrefKeys::coins, wrappingAdd(prefs.getInt(PrefKeys::coins), won.coins));
        }
        if (winnings) winnings->setText(formatGrouped(won.coins));
        if (winningAudioSource) winningAudioSource->play();
        if (won.matchCount == 3 && won.matched) {
            const std::string key = PrefKeys::numberOfCoinsKey(won.matched->position);
            prefs.setInt(key, wrappingAdd(prefs.getInt(key), bet / Constants::costPerRoll));
        }
    } else if (winnings) {
        winnings->setText("0");
    }

    if (spinCounter) spinCounter->UpdateData(false);
    prefs.setInt(PrefKeys::totalGambled, wrappingAdd(prefs.getInt(PrefKeys::totalGambled), bet));
    updateCoinCollection();
    UpdatePercentages();
    if (coinScript) coinScript->UpdateCoinsWithAnimation(prefs.getInt(PrefKeys::coins));
    if (checkIfNeedsUnlockInstructions()) {
        showProgressionModalAndInstruct(1);
        prefs.setString(PrefKeys::instructedUnlock, PrefKeys::kTrue);
    }
}

bool SlotMachine::checkIfNeedsUnlockInstructions() const {
    const Prefs& prefs = engine().prefs();
    if (prefs.getString(PrefKeys::instructedUnlock) == PrefKeys::kTrue) return false;
    const CryptoData& first = *Constants::cryptoProgression[0];
    const CryptoData& second = *Constants::cryptoProgression[1];
    const std::int32_t have = prefs.getInt(PrefKeys::coinCountKey(first.type));
    return have >= second.previousCoinsToUnlock && prefs.getInt(PrefKeys::coins) >= second.coinsToUnlock;
}

void SlotMachine::UpdatePercentages() {
    const Prefs& prefs = engine().prefs();
    const std::int32_t gambled = prefs.getInt(PrefKeys::totalGambled);
    if (gambled <= 0 || !winningPercentageText) return;
    const float percentage =
        static_cast<float>(prefs.getInt(PrefKeys::totalWinnings)) / static_cast<float>(gambled) * 100.0f;
    winningPercentageText->setText(formatGeneral(percentage) + "%");
}

} // namespace glim
