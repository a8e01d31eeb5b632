// The spin, in the order it happens: the press, the reset of the reels and what lands (set
// before any reel moves), the one mana check and the payment, which saves the spin as a
// SpinRecord in the same frame, the reels' run, and their stop, which hands the spin to the
// payout (SlotMachinePayout.cpp). Last, the spin button's look, which follows the mana and
// the bet.
#include <cassert>
#include <span>
#include <string>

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
#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "progression/CryptoSwitchAnimationComponent.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/ProbabilityConstants.h"
#include "rules/SpriteManager.h"
#include "services/AdsManager.h"
#include "services/FreeCoinsModal.h"
#include "timed/ExtraManaComponent.h"
#include "widgets/PressAbleButton.h"
#include "widgets/SpinCounter.h"

namespace glim {

namespace {
constexpr std::string_view kTag = "spin";

// Which of the three reels moveScroll was named for, or -1.
int reelOf(std::string_view type) {
    constexpr std::string_view kReels[] = {"Left", "Middle", "Right"};
    for (int i = 0; i < 3; ++i)
        if (type == kReels[i]) return i;
    return -1;
}

// strip.setPosition({x, y, z}) with x and z where the strip is now, as a reel's tween moves it
// every frame, with one climb to the root.
void slideTo(SceneObject& strip, float y) {
    const SceneObject* parent = strip.parent();
    if (!parent) {
        const Vec3 at = strip.localPosition();
        strip.setLocalPosition({at.x, y, at.z});
        return;
    }
    const WorldPlacement above = parent->placement();
    const Vec3 at = strip.placementUnder(above).position;
    strip.setPositionUnder(above, {at.x, y, at.z});
}
} // namespace

void SlotMachine::rigAndSpin() {
    static const std::string average = formatGeneral(ProbabilityConstants::averageCryptoWinPerMana);
    Log::debug(kTag, average);
    if (!isAbleToSpin || spinWaitsForAd_) return;
    if (hasRolledOnce) resetRollers();
    const auto& script = Constants::predetrminedWinnings;
    if (const auto entry = script.find(engine().prefs().getInt(PrefKeys::numberOfSpins)); entry != script.end())
        rigAWinning(entry->second);
    startRoll();
}

void SlotMachine::PlayAuto() {
    playAuto = true;
    rigAndSpin();
}

void SlotMachine::StopPlayAuto() { playAuto = false; }

// Autoplay's next spin waits while anything is over the reels; the clear screen brings it. A
// spin already due when autoplay was let go runs only onto a clear screen.
void SlotMachine::autoSpin() {
    // A presentation that ended in this frame no longer counts.
    presentations_.update();
    if (!screenClearForAutoplay()) {
        autoplayWaiting_ = playAuto;
        return;
    }
    rigAndSpin();
}

void SlotMachine::resetRollers() {
    positionsLeftScroll->RestartPosition();
    positionsMiddleScroll->RestartPosition();
    positionsRightScroll->RestartPosition();
    // The symbols' pictures looked up once for the three reels' seventy-odd cells.
    const SpriteManager* rules = SpriteManager::Instance();
    const SymbolPictures* shown = rules ? &SymbolPictures::now(*rules) : nullptr;
    adjustBackScroller(*positionsLeftScroll, shown);
    adjustBackScroller(*positionsMiddleScroll, shown);
    adjustBackScroller(*positionsRightScroll, shown);
}

void SlotMachine::adjustBackScroller(Scroller& scroller, const SymbolPictures* pictures) {
    auto& p = scroller.positions;
    const std::size_t n = p.size();
    p[n - 1]->ChangePosition(static_cast<int>(p[2]->position), pictures);
    p[n - 2]->ChangePosition(static_cast<int>(p[1]->position), pictures);
    p[n - 3]->ChangePosition(static_cast<int>(p[0]->position), pictures);
    scroller.GetRandomPositionsExceptStart(p, pictures);
}

std::int32_t SlotMachine::getManaCostToSpin() const { return currentBet() / Constants::baseWin; }

// Compared, not subtracted: a hand-edited mana near the 32-bit limit must not overflow.
bool SlotMachine::isThereEnoughManaToSpin() const {
    return engine().prefs().getInt(PrefKeys::spins) >= getManaCostToSpin();
}

void SlotMachine::startRoll() {
    hideWinModal();
    // The player has seen the new coin and wants to play it.
    if (switchShown_) switchShown_->finish();
    // A new spin ends the last one's win presentation; what waited behind it waits on, behind
    // this spin's ad and result.
    winPresentedUntil_ = 0.0;
    presentations_.dropFinished();
    // The one mana check of a spin: a spin the mana does not cover starts nothing, and says
    // when mana comes.
    if (!isThereEnoughManaToSpin()) {
        refuseSpinForMana();
        return;
    }
    payforRoll();
    isAbleToSpin = false;
    constexpr std::int32_t none = PrefKeys::lastSpinFullNotificationSentIdDefault;
    const std::int32_t previous = engine().prefs().getInt(PrefKeys::lastSpinFullNotificationSentId, none);
    if (previous != none) engine().notifications().cancelNotification(previous);
    sendSpinFullNotification();
    // The spin's interstitial comes before the reels start, never while they turn; the reels
    // start once it closes (or at once when none had loaded or the ads keep their distance).
    if (AdsManager* ads = AdsManager::Instance(); ads && ads->countSpin(noAds)) {
        spinWaitsForAd_ = presentations_.request(
            PresentationKind::SpinAd, [] { if (AdsManager* shown = AdsManager::Instance()) shown->ShowInterstitial(); },
            [] { const AdsManager* shown = AdsManager::Instance(); return shown && shown->adShowing(); },
            [this] {
                spinWaitsForAd_ = false;
                runReels();
            });
        if (spinWaitsForAd_) return;
    }
    runReels();
}

void SlotMachine::runReels() {
    // What the spin brings waits until its result is presented.
    presentations_.hold();
    if (Animator* animator = animator_.of(&object())) animator->play("spin");
    if (rollSoundAudioSource) rollSoundAudioSource->play();
    hasRolledOnce = true;
    hideMiddle();
    moveScroll(*scrollerLeft, *scrollerLeftEnd, "Left");
    invoke("moveMiddle", gapBetweenScrollRolls, [this] { moveMiddle(); });
    invoke("moveRight", 2.0f * gapBetweenScrollRolls, [this] { moveRight(); });
}

void SlotMachine::refuseSpinForMana() {
    const std::int32_t mana = engine().prefs().getInt(PrefKeys::spins);
    std::string line = mana <= 0 ? "Out of mana."
                                 : "X" + formatGrouped(getManaCostToSpin()) + " needs " +
                                       formatGrouped(getManaCostToSpin()) + " mana.";
    const Text* refill = extraManaComponent ? extraManaComponent->timeLeftText : nullptr;
    if (refill && refill->object().activeInHierarchy() && !refill->text().empty()) line += " " + refill->text();
    else line += " Mana refills every hour.";
    sayWhy(std::move(line));
    // The free mana is the way out when it is due: its offer opens.
    if (freeManaDue() && freeCoinsModal && !freeCoinsModal->object().activeSelf()) toggleFreeCoins();
}

// Reached only from startRoll, once the mana covers the cost.
void SlotMachine::payforRoll() {
    assert(isThereEnoughManaToSpin() && "payforRoll before startRoll checked the mana");
    Prefs& prefs = engine().prefs();
    prefs.setInt(PrefKeys::spins, saturatingSub(prefs.getInt(PrefKeys::spins), getManaCostToSpin()));
    // The stake, the currency and what lands are fixed in the frame that takes the mana, and
    // saved with it: a bet or currency chosen while the reels turn is for the next spin, and a
    // run that ends before the payout leaves the spin for the next start to pay.
    spinInFlight_ = SpinRecord{currentBet(), SpriteManager::Instance()->currentCrypto(), payLine()};
    SpinRecord::TextRoom room;
    prefs.setString(PrefKeys::spinInFlight, spinInFlight_->writeText(room));
    if (spinCounter) spinCounter->UpdateDataFirstTime();
}

void SlotMachine::hideMiddle() {
    positionsLeftScroll->TurnOffCenter();
    positionsMiddleScroll->TurnOffCenter();
    positionsRightScroll->TurnOffCenter();
}

void SlotMachine::moveScroll(SceneObject& scrollToMove, SceneObject& scrollEndToMove, const std::string& type) {
    // Every reel takes its distances from the left one.
    const float g2 = positionsLeftScroll->GetEndScrollHeight();
    const float fourGaps = 2.0f * g2;
    const float gap = g2 / 2.0f;
    const float rest = positionsLeftScroll->originalPosition;
    const float D = spinDorationSeconds / 3.0f;
    // The two strips share the reel window: its placement found once for both.
    const SceneObject* window = scrollToMove.parent();
    const bool together = window && window == scrollEndToMove.parent();
    const WorldPlacement above = together ? window->placement() : WorldPlacement{};
    const float y0 = together ? scrollToMove.placementUnder(above).position.y : scrollToMove.position().y;
    const float e0 = together ? scrollEndToMove.placementUnder(above).position.y : scrollEndToMove.position().y;
    Tweens& tweens = engine().tweens();

    // Each strip's chains are built on its first spin and kept: later spins run them again
    // with these ends, which follow the fields they come from.
    struct Leg {
        float to;
        float duration;
        Ease ease;
        bool logged;
    };
    // Only the three reels' chains are kept, each in its own place.
    const int reel = reelOf(type);
    const bool right = reel == 2;
    // The main strip's links after the first; the right reel turns longest. Only its own are
    // worked out.
    Leg chosen[5];
    std::span<const Leg> legs;
    if (!right) {
        chosen[0] = {rest + fourGaps, D, Ease::Linear, false};
        chosen[1] = {rest - g2 / 15.0f, D, Ease::OutCubic, true};
        chosen[2] = {rest + g2 / 30.0f, 0.15f, Ease::OutCubic, true};
        chosen[3] = {rest, 0.15f, Ease::OutCubic, true};
        legs = std::span<const Leg>(chosen, 4);
    } else {
        chosen[0] = {rest + 12.0f * gap, 2.0f * D / 3.0f, Ease::Linear, false};
        chosen[1] = {rest + 8.0f * gap, D / 3.0f, Ease::Linear, false};
        chosen[2] = {rest - g2 / 15.0f, 3.3f * D, Ease::OutCubic, true};
        chosen[3] = {rest + g2 / 30.0f, 0.1f, Ease::OutCubic, true};
        chosen[4] = {rest, 0.1f, Ease::OutCubic, true};
        legs = std::span<const Leg>(chosen, 5);
    }

    auto follow = [](SceneObject& strip) {
        return [&strip](float y) { slideTo(strip, y); };
    };
    auto completed = [] { Log::debug(kTag, "Circle move completed"); };

    KeptChainId unkept[2];
    KeptChainId* kept = reel < 0 ? unkept : &reelChains_[2 * static_cast<std::size_t>(reel)];
    auto keep = [reel](Tween& first, KeptChainId& as) {
        if (reel >= 0) first.keep(as);
    };
    if (!tweens.rerun(kept[0], this, e0, e0 - fourGaps, D)) {
        Tween& end = tweens.value(this, e0, e0 - fourGaps, D)
                         .setEase(Ease::InCubic)
                         .setKey("MoveCircle")
                         .appendKey(type)
                         .appendKey("End")
                         .onStep(follow(scrollEndToMove));
        keep(end, kept[0]);
    }

    if (Tween* again = tweens.rerun(kept[1], this, y0, y0 - fourGaps, D)) {
        for (const Leg& leg : legs) again = &again->again(leg.to, leg.duration);
    } else {
        Tween* link = &tweens.value(this, y0, y0 - fourGaps, D);
        // The strip shows where it is at the end of a frame: a link's end that the next one moves
        // on from in the same frame is not placed.
        link->setEase(Ease::InCubic).setKey("MoveCircle").appendKey(type).onStep(follow(scrollToMove)).placesOnly();
        keep(*link, kept[1]);
        // Each link is added after the last, so the chain is not walked from its head again.
        for (const Leg& leg : legs) {
            link = &link->then(leg.to, leg.duration).setEase(leg.ease);
            if (leg.logged) link->onComplete(completed);
        }
    }
    if (!right) {
        // A name short enough to sit inside its string: the scheduler keeps names by value.
        invoke("reelStopSound", spinDorationSeconds, [this] { playScrollStopSound(); });
        return;
    }
    const float end = (D + D) + 3.3f * D + 0.2f;
    invoke("reelStopSound", end, [this] { playScrollStopSound(); });
    invoke("handleSpinEnded", end, [this] { handleSpinEnded(); });
}

void SlotMachine::moveMiddle() { moveScroll(*scrollerMiddle, *scrollerMiddleEnd, "Middle"); }
void SlotMachine::moveRight() { moveScroll(*scrollerRight, *scrollerRightEnd, "Right"); }

void SlotMachine::playScrollStopSound() {
    if (reachedEndAudioSource) reachedEndAudioSource->play();
}

// The right reel has stopped: the spin is paid out, and finished once it was paid for.
void SlotMachine::handleSpinEnded() {
    isAbleToSpin = true;
    const bool paid = spinInFlight_.has_value();
    showMiddle();
    if (rollSoundAudioSource) rollSoundAudioSource->stop();
    if (paid) finishSpin();
    presentations_.release();
    if (playAuto) invoke("autoSpin", 1.0f, [this] { autoSpin(); });
}

// Once a frame, at its end (see start): whatever changed the mana or the bet in the frame,
// the button is right when the frame is drawn.
void SlotMachine::updateSpinButtonLook() {
    showAvailable(spinButtonImage_, spinButton, isThereEnoughManaToSpin());
}

} // namespace glim
