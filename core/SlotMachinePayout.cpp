// The payout of a spin once the right reel has stopped, in the order it happens: evaluate the
// pay line the spin was paid with, at its own bet and currency, credit what it won and keep the
// statistics, show it, and finish the spin: counted, and its record cleared. A spin the last
// run left in flight is credited and finished the same way (SlotMachineResume.cpp).
#include <typeinfo>

#include "core/PayLine.h"
#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "common/Format.h"
#include "common/SaturatingAdd.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "progression/CoinCollectionButton.h"
#include "progression/CoinProgressionModal.h"
#include "progression/CryptoRewardModal.h"
#include "progression/StarRewards.h"
#include "services/Rater.h"
#include "widgets/CoinScript.h"
#include "widgets/SpinCounter.h"
#include "widgets/WinModal.h"

namespace glim {

namespace {

constexpr std::string_view kTag = "payout";

// The unlock guidance points at the first unlock: the second currency's row of the map.
constexpr std::size_t kFirstUnlockRow = 1;

void setHighlight(Scroller& reel, Highlight highlight) {
    if (highlight == Highlight::On) reel.TurnOnCenter();
    else if (highlight == Highlight::Off) reel.TurnOffCenter();
}

// object.getComponent<Image>(): the picture class is final, so its type alone says a component
// is one, without a cast's search of the hierarchy for every component passed.
Image* imageOf(const SceneObject& object) {
    for (const auto& component : object.components())
        if (typeid(*component) == typeid(Image)) return static_cast<Image*>(component.get());
    return nullptr;
}

// Every picture of the win animation shows what was won: the rules' own art, which they keep.
void showOnAllImages(SceneObject& object, const Sprite& sprite) {
    if (Image* image = imageOf(object)) image->showLasting(sprite);
    for (const auto& child : object.children()) showOnAllImages(*child, sprite);
}

} // namespace

std::string SlotMachine::wonText(const PayLineResult& won, eCryptoCurrency currency) {
    if (won.spins <= 0 && won.crypto <= 0) return formatGrouped(won.coins);
    std::string text;
    const auto add = [&text](std::string part) { text += (text.empty() ? "" : " + ") + std::move(part); };
    if (won.crypto > 0) add(formatGrouped(won.crypto) + " " + toString(currency));
    if (won.spins > 0) add(formatGrouped(won.spins) + " Mana");
    if (won.coins > 0) add(formatGrouped(won.coins) + " coins");
    return text;
}

std::array<int, 3> SlotMachine::payLine() const {
    return {static_cast<int>(positionsLeftScroll->positions[1]->position),
            static_cast<int>(positionsMiddleScroll->positions[1]->position),
            static_cast<int>(positionsRightScroll->positions[1]->position)};
}

void SlotMachine::showMiddle() {
    if (!spinInFlight_) {
        Log::warning(kTag, "the reels stopped on a spin that was never paid for; nothing is paid");
        return;
    }
    const SpinRecord spin = *spinInFlight_;
    Prefs& prefs = engine().prefs();
    SpriteManager& rules = *SpriteManager::Instance();
    // Spins completed before this one; the payout does not change it.
    const std::int32_t spinsBefore = prefs.getInt(PrefKeys::numberOfSpins);
    const PayLineResult won = creditSpin(spin);

    Scroller* const reels[3] = {positionsLeftScroll, positionsMiddleScroll, positionsRightScroll};
    for (std::size_t i = 0; i < 3; ++i) {
        setHighlight(*reels[i], won.highlights[i]);
        // A coin symbol that paid on its own flashes with the match: every symbol that paid does.
        if (won.matchCount < 3 && won.highlights[i] != Highlight::On && singlePay(spin.symbols[i], positionsDataList) > 0)
            reels[i]->TurnOnCenter();
    }

    if (!hasAskedToRate && prefs.getString(PrefKeys::hasRated) != PrefKeys::kTrue &&
        Constants::isRatingPromptSpin(spinsBefore)) {
        hasAskedToRate = true;
        if (rater)
            present(PresentationKind::Rating, [this] { rater->Rate(); }, [this] { return rater->object().activeSelf(); });
    }

    Animator* winAnimation = winAnimator_.of(coinsWinAnimationComponent);
    auto playWin = [&](std::string_view state, const Sprite& sprite) {
        if (!coinsWinAnimationComponent) return;
        if (winAnimation) winAnimation->play(state);
        showOnAllImages(*coinsWinAnimationComponent, sprite);
    };

    if (won.isWin()) {
        if (coinAudioSource) coinAudioSource->play();
        if (won.crypto > 0) {
            playWin("CryptoWin", rules.GetCryptoSprite(spin.currency));
            showCryptoWon(won.crypto);
        }
        if (won.spins > 0) {
            playWin("SpinsWin", rules.position2);
            if (spinCounter) spinCounter->UpdateData(true);
        }
        if (won.coins > 0 && won.spins <= 0 && won.crypto <= 0) playWin("coinsWin", rules.currencySprite);
        if (winnings) winnings->setText(wonText(won, spin.currency));
        if (winningAudioSource) winningAudioSource->play();
        if (winModal) {
            winModal->UpdateData(WinModal::timesWonFor(won.coins, spin.bet));
            winModal->countUpTo(won.coins, playAuto ? WinModal::kAutoplayHoldSeconds : WinModal::kHoldSeconds);
        }
        // The win is shown at once; what the spin brought waits behind it, and behind the banner
        // until it is tapped away or goes by itself.
        winPresentedUntil_ = engine().time() + kWinPresentationSeconds;
        present(PresentationKind::WinBanner, {}, [this] {
            return engine().time() < winPresentedUntil_ || (winModal && !winModal->hidden());
        });
    } else if (winnings) {
        winnings->setText("0");
    }

    if (spinCounter) spinCounter->UpdateData(false);
    updateCoinCollection();
    UpdatePercentages();
    if (coinScript) coinScript->UpdateCoinsWithAnimation(prefs.getInt(PrefKeys::coins));
    if (checkIfNeedsUnlockInstructions()) {
        // The unlock spends the crypto a star reward counts: one that can be collected is offered
        // first, while it is still in reach.
        offerStarRewardOf(*Constants::cryptoProgression[kFirstUnlockRow - 1]);
        present(PresentationKind::UnlockGuidance,
                [this] { showProgressionModalAndInstruct(static_cast<int>(kFirstUnlockRow)); },
                [this] { return coinProgressionModal && coinProgressionModal->object().activeSelf(); });
        prefs.setString(PrefKeys::instructedUnlock, PrefKeys::kTrue);
    }
}

PayLineResult SlotMachine::creditSpin(const SpinRecord& spin) {
    Prefs& prefs = engine().prefs();
    const CryptoData* crypto = Constants::findCrypto(spin.currency);
    const PayLineResult won =
        evaluatePayLine(spin.symbols, spin.bet, crypto ? crypto->valueMultiplier : 0.0, positionsDataList);
    lastPayLine = won;
    // A key the rules name goes through its own slot; a built one by its text.
    auto add = [&prefs](const auto& key, std::int32_t amount) {
        prefs.setInt(key, saturatingAdd(prefs.getInt(key), amount));
    };
    if (won.crypto > 0) add(PrefKeys::coinCountKey(spin.currency), won.crypto);
    if (won.spins > 0) add(PrefKeys::spins, won.spins);
    if (won.coins > 0) add(PrefKeys::coins, won.coins);
    if (won.isWin() && won.matchCount == 3 && won.matched)
        add(PrefKeys::numberOfCoinsKey(won.matched->position), spin.bet / Constants::costPerRoll);
    add(PrefKeys::totalGambled, spin.bet);
    recordWinStatistics(won, spin);
    countChallengeSpin(spin.bet, won.coins);
    return won;
}

// Counted and cleared in the frame of the payout, which the save commits as one: a run that
// ends at any moment leaves either the record or its payout, never both or neither.
void SlotMachine::finishSpin() {
    Prefs& prefs = engine().prefs();
    prefs.setInt(PrefKeys::numberOfSpins, saturatingAdd(prefs.getInt(PrefKeys::numberOfSpins), 1));
    prefs.setString(PrefKeys::spinInFlight, "");
    spinInFlight_.reset();
    // The landed line kept the coin the spin paid in; a currency switched meanwhile shows now.
    showPlayedCurrency();
}

void SlotMachine::offerStarRewardOf(const CryptoData& currency) {
    if (!coinCollectionModal || !coinCollectionModal->cryptoRewardModal) return;
    if (!StarRewards::anyEligable(engine().prefs(), currency)) return;
    // The album opens with the currency's star rewards over it, as the player would open them.
    present(
        PresentationKind::StarReward,
        [this] {
            if (!coinCollectionModal->object().activeSelf()) toggleCoinCollectionModal();
        },
        [this] {
            return coinCollectionModal->object().activeSelf() || coinCollectionModal->cryptoRewardModal->object().activeSelf();
        });
}

bool SlotMachine::checkIfNeedsUnlockInstructions() const {
    const Prefs& prefs = engine().prefs();
    if (prefs.getString(PrefKeys::instructedUnlock) == PrefKeys::kTrue) return false;
    const CryptoData& paying = *Constants::cryptoProgression[kFirstUnlockRow - 1];
    const CryptoData& unlocked = *Constants::cryptoProgression[kFirstUnlockRow];
    const std::int32_t have = prefs.getInt(PrefKeys::coinCountKey(paying.type));
    return have >= unlocked.previousCoinsToUnlock && prefs.getInt(PrefKeys::coins) >= unlocked.coinsToUnlock;
}

void SlotMachine::UpdatePercentages() {
    const Prefs& prefs = engine().prefs();
    const std::int32_t gambled = prefs.getInt(PrefKeys::totalGambled);
    if (gambled <= 0 || !winningPercentageText) return;
    winningPercentageText->setText(formatReturn(prefs.getInt(PrefKeys::totalWinnings), gambled));
}

} // namespace glim
