// The controller's handlers of the crypto map and the collection: opening the next currency,
// switching the played one, and what the main screen shows of the currency played.
#include "common/Format.h"
#include "core/Scroller.h"
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "progression/CoinCollectionButton.h"
#include "progression/CoinProgressionModal.h"
#include "progression/CryptoSwitchAnimationComponent.h"
#include "progression/coinCollectionComponent.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "widgets/PayTable.h"
#include "widgets/TrophyLiner.h"

namespace glim {

namespace {

// The position of a currency in the unlock order, or -1.
std::int32_t positionOf(const SpriteManager& rules, eCryptoCurrency currency) {
    for (std::size_t i = 0; i < rules.progression.size(); ++i)
        if (rules.progression[i] == currency) return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace

void SlotMachine::playCurrency(std::int32_t position) {
    engine().prefs().setInt(PrefKeys::currentCryptoIndex, position);
    showPlayedCurrency();
}

void SlotMachine::showPlayedCurrency() {
    updateCryptoImage();
    updateCryptoCount();
    // A landed line keeps the coin its spin pays in, so what it shows is what it pays.
    if (!spinInFlight_)
        for (Scroller* reel : {positionsLeftScroll, positionsMiddleScroll, positionsRightScroll})
            if (reel) reel->RedrawSymbols();
    if (payTable) payTable->Refresh();
    if (trophyLine) trophyLine->UpdateData();
}

void SlotMachine::updateCryptoImage() {
    if (cryptoImage) cryptoImage->showLasting(SpriteManager::Instance()->GetCurrentCryptoSprite());
}

void SlotMachine::updateCoinCollection() {
    if (coinCollectionComponent) coinCollectionComponent->UpdateData();
}

// Opens the map with the pointing hand on row index.
void SlotMachine::showProgressionModalAndInstruct(int index) {
    if (!coinProgressionModal) return;
    coinProgressionModal->object().setActive(true);
    coinProgressionModal->Refresh(index);
}

void SlotMachine::toggleCryptoMapModal() {
    if (!coinProgressionModal) return;
    SceneObject& map = coinProgressionModal->object();
    if (map.activeSelf()) {
        map.setActive(false);
        return;
    }
    coinProgressionModal->Refresh(-1);
    map.setActive(true);
}

// The requested currency only picks the price; what opens is always the next one. Refused,
// saying what is missing, when the coins or the paying currency fall short.
void SlotMachine::handleLock(eCryptoCurrency type) {
    const CryptoData* price = Constants::findCrypto(type);
    const SpriteManager& rules = *SpriteManager::Instance();
    if (!price) return;
    Prefs& prefs = engine().prefs();
    const std::int32_t coins = prefs.getInt(PrefKeys::coins);
    const std::int32_t opened = prefs.getInt(PrefKeys::coinProgressionIndex);
    if (opened < 0 || static_cast<std::size_t>(opened) + 1 >= rules.progression.size()) return;
    const eCryptoCurrency paying = rules.progression[static_cast<std::size_t>(opened)];
    const std::int32_t collected = prefs.getInt(PrefKeys::coinCountKey(paying));
    if (collected < price->previousCoinsToUnlock || coins < price->coinsToUnlock) {
        // What is missing, and of what: "2,000 more Shiba to unlock Dogecoin".
        std::string missing;
        if (coins < price->coinsToUnlock) missing = formatGrouped(price->coinsToUnlock - coins) + " more coins";
        if (collected < price->previousCoinsToUnlock)
            missing += (missing.empty() ? "" : " and ") + formatGrouped(price->previousCoinsToUnlock - collected) +
                       " more " + toString(paying);
        sayWhy(missing + " to unlock " + toString(type));
        return;
    }

    const std::size_t betsBefore = rules.getBetsList(opened).size();
    const std::int32_t level = opened + 1;
    prefs.setInt(PrefKeys::coinProgressionIndex, level);
    prefs.setInt(PrefKeys::coinCountKey(paying), collected - price->previousCoinsToUnlock);
    prefs.setInt(PrefKeys::coins, coins - price->coinsToUnlock);
    playCurrency(level);
    countChallenge(eChallengeType::Spend, price->coinsToUnlock);
    updateData();
    if (coinProgressionModal) coinProgressionModal->object().setActive(false);
    // The announcement waits for the switch animation, so neither hides the other; the switch
    // takes its turn before the level-up challenge this unlock may finish asks for its own.
    playSwitchAnimation([this, level, betsBefore] { announceLevelUp(level, betsBefore); });
    handleLeveledUp(level);
}

void SlotMachine::handleSwitchCrypto(eCryptoCurrency newCurrent) {
    const SpriteManager& rules = *SpriteManager::Instance();
    Prefs& prefs = engine().prefs();
    const std::int32_t position = positionOf(rules, newCurrent);
    if (position < 0 || position > prefs.getInt(PrefKeys::coinProgressionIndex)) return;
    playCurrency(position);
    if (coinProgressionModal) coinProgressionModal->object().setActive(false);
    playSwitchAnimation();
}

// The new coin takes its turn over the reels: after the win of a spin still turning, and never
// under a win banner, which it puts away.
void SlotMachine::playSwitchAnimation(std::function<void()> then) {
    if (!cryptoSwitchAnimationComponent.build || !popupLayer) {
        updateData();
        if (then) then();
        return;
    }
    present(
        PresentationKind::CurrencySwitch,
        [this, then = std::move(then)] {
            hideWinModal();
            SceneObject& copy = SceneObject::instantiate(
                cryptoSwitchAnimationComponent, *popupLayer,
                {Engine::kCanvasSize.x / 2.0f, Engine::kCanvasSize.y / 2.0f, 0.0f});
            auto* animation = copy.getComponent<CryptoSwitchAnimationComponent>();
            if (!animation) {
                copy.destroy();
                updateData();
                if (then) then();
                return;
            }
            switchShown_ = animation;
            animation->AnimationEnded.addListener([this, then] {
                switchShown_ = nullptr;
                updateData();
                if (then) then();
            });
            animation->PlayOnce();
        },
        [this] { return switchShown_ != nullptr; });
}

// Closing the panel refreshes the screen, since collecting star rewards changes the mana.
void SlotMachine::toggleCoinCollectionModal() {
    if (!coinCollectionModal) return;
    SceneObject& panel = coinCollectionModal->object();
    if (panel.activeSelf()) {
        updateData();
        panel.setActive(false);
        return;
    }
    coinCollectionModal->Refresh();
    panel.setActive(true);
}

// "Shiba 1,200 / 6,000" while the played currency pays the next unlock, else its amount.
void SlotMachine::updateCryptoCount() {
    if (!cryptoCountText) return;
    const SpriteManager& rules = *SpriteManager::Instance();
    const Prefs& prefs = engine().prefs();
    const eCryptoCurrency current = rules.currentCrypto();
    // Written every spin: into one buffer, with the numbers in room on the stack.
    thread_local std::string text;
    GroupedText room;
    text.assign(toString(current));
    text += ' ';
    text += writeGrouped(prefs.getInt(PrefKeys::coinCountKey(current)), room);
    const auto opened = static_cast<std::size_t>(std::max(0, prefs.getInt(PrefKeys::coinProgressionIndex)));
    if (opened + 1 < rules.progression.size() && rules.progression[opened] == current) {
        const CryptoData* next = Constants::findCrypto(rules.progression[opened + 1]);
        if (next && next->previousCoinsToUnlock > 0) {
            text += " / ";
            text += writeGrouped(next->previousCoinsToUnlock, room);
        }
    }
    cryptoCountText->setText(text);
}

void SlotMachine::showCryptoWon(std::int32_t amount) {
    updateCryptoCount();
    if (!cryptoWonText || amount <= 0) return;
    cryptoWonText->setText("+" + formatGrouped(amount));
    cryptoWonText->object().setActive(true);
    if (Animator* flight = cryptoWonText->object().getComponent<Animator>()) flight->play("CryptoWon");
}

} // namespace glim
