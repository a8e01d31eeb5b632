/*
 * Draws the current challenge from the save and raises events for a reached goal and for collected
 * coins. UpdateData does the drawing; when the progress fills the bar it goes through
 * CheckDailyChallengeStatus and notifyFinished, which sends the payout to the listeners. The save
 * is only read here. Clock changes and the finished reward video come in through the listeners
 * that subscribe adds, and the video ends in playerCollected.
 */
#include "challenges/DailyChallengeModal.h"

#include "challenges/DailyChallenges.h"
#include "common/Format.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "services/AdsManager.h"
#include "timed/GameClock.h"
#include "timed/TimeService.h"

namespace glim {

namespace {

// A text that is not bound is skipped.
void setShown(Text* text, bool shown) {
    if (text) text->object().setActive(shown);
}

} // namespace

void DailyChallengeModal::start() { subscribe(); }

void DailyChallengeModal::subscribe() {
    if (subscribed_) return;
    // The flag keeps start and UpdateData from each adding listeners; with two, one finished video
    // would report the doubled collect twice. Both managers need to exist by the first call, as
    // later calls return early.
    subscribed_ = true;
    if (AdsManager* ads = AdsManager::Instance())
        ads->dailyChallengeVideoDidFinish.addListener([this] { playerCollected(true); });
    if (TimeService* clock = TimeService::Instance())
        clock->onTimeChanged.addListener([this](DateTime time) { updateTime(time); });
}

// Coin amounts are the level-scaled goal in short form. Spins, level-ups and the spin allowance
// are not scaled, so they are printed as the challenge holds them.
std::string DailyChallengeModal::describe(const Challenge& challenge) {
    const std::int32_t goal = DailyChallenges::goal(challenge);
    switch (challenge.type) {
    case eChallengeType::Spins: return "Spin " + std::to_string(challenge.target) + " Times";
    case eChallengeType::LevelUp: return "Level up " + std::to_string(challenge.target) + " Times";
    case eChallengeType::EarnInSpins:
        return "Earn " + FormatNumber(goal) + " Coins In " + std::to_string(challenge.earnInSpins) + " Spins";
    case eChallengeType::Earn: return "Earn " + FormatNumber(goal) + " Coins";
    case eChallengeType::Spend: return "Spend " + FormatNumber(goal) + " Coins";
    }
    return {};
}

std::optional<Challenge> DailyChallengeModal::getCurrentChallenge() const {
    return DailyChallenges::current(engine().prefs());
}

void DailyChallengeModal::UpdateData() {
    subscribe();
    const Prefs& prefs = engine().prefs();
    setShown(timeLeftText, true);
    // Draws the countdown at once instead of leaving it blank or old until the next onTimeChanged.
    if (const TimeService* clock = TimeService::Instance()) updateTime(clock->GetTime());
    const std::optional<Challenge> challenge = getCurrentChallenge();
    if (!challenge) {
        setShown(leftText, false);
        if (slider) slider->object().setActive(false);
        setShown(sliderText, false);
        if (challengeText) challengeText->setText("You've finished your challenges for today");
        if (hintText) hintText->setText(kNextChainHint);
        return;
    }
    const std::int32_t progress = prefs.getInt(PrefKeys::currentChallengeProgress);
    const std::int32_t goal = DailyChallenges::goal(*challenge);
    if (hintText) hintText->setText(kChainHint);
    setShown(leftText, challenge->type == eChallengeType::EarnInSpins);
    if (leftText && challenge->type == eChallengeType::EarnInSpins)
        leftText->setText(std::to_string(prefs.getInt(PrefKeys::leftInEarnInSpins)) + " Spins Left");
    const std::string line = describe(*challenge);
    std::string barText;
    // Coins are shortened on both sides of the slash; counts stay exact, as in "3/10".
    if (DailyChallenges::isCoinChallenge(challenge->type))
        barText = FormatNumber(progress) + "/" + FormatNumber(goal);
    else
        barText = std::to_string(progress) + "/" + std::to_string(goal);
    if (challengeText) challengeText->setText(line);
    if (sliderText) sliderText->setText(barText);
    // A goal of zero or less counts as no progress, which avoids the division and agrees with
    // isFinished. Progress 3 of 10 gives 0.3.
    const double done = goal > 0 ? static_cast<double>(progress) / goal : 0.0;
    if (slider) slider->setValue(static_cast<float>(done));
    // This runs on every redraw while the finished challenge is still current, so listeners can
    // hear of the same challenge more than once.
    if (done >= 1.0) {
        setShown(leftText, false);
        if (slider) slider->object().setActive(false);
        setShown(sliderText, false);
        CheckDailyChallengeStatus();
    } else {
        // Brings back what an earlier redraw hid for a finished challenge or a finished day.
        setShown(sliderText, true);
        if (slider) slider->object().setActive(true);
        setShown(timeLeftText, true);
    }
}

void DailyChallengeModal::CheckDailyChallengeStatus() {
    const std::optional<Challenge> challenge = getCurrentChallenge();
    if (challenge && DailyChallenges::isFinished(engine().prefs(), *challenge)) notifyFinished();
}

// Progress is not tested here: CheckDailyChallengeStatus does that before calling.
void DailyChallengeModal::notifyFinished() {
    const std::optional<Challenge> challenge = getCurrentChallenge();
    if (challenge && onPlayerFinishedChallenge.listenerCount() > 0)
        onPlayerFinishedChallenge.invoke(DailyChallenges::payout(*challenge));
}

// The chain changes at the clock's midnight whatever the daily coins did, so the countdown
// always runs; a clock without a server time has no midnight to count to.
void DailyChallengeModal::updateTime(DateTime time) {
    if (!timeLeftText) return;
    if (!GameClock::trusted()) {
        timeLeftText->setText(GameClock::kNoCountdown);
        return;
    }
    // At 21:30 this leaves two and a half hours; at midnight exactly, a full day.
    const TimeSpan left = time.date().addDays(1) - time;
    timeLeftText->setText(formatCountdown(left) + " Left");
}

std::string DailyChallengeModal::FormatNumber(std::int32_t n) { return formatShortKMB(n); }

// The report does not depend on the animation: without an Animator the event still comes after the
// delay.
void DailyChallengeModal::playerCollected(bool isDouble) {
    if (Animator* animator = object().getComponent<Animator>()) animator->play("SendCoins");
    const char* name = isDouble ? "notifyCollectedDouble" : "notifyCollected";
    invoke(name, 0.5f, [this, isDouble] { onPlayerCollected.invoke(isDouble); });
}

bool DailyChallengeModal::playerWantsDouble() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return false;
    // Read before the show call, so the answer describes the video as it stood when asked. True
    // does not mean it was watched; that arrives through dailyChallengeVideoDidFinish.
    const bool ready = ads->dailyChallengeRewardBasedVideo && ads->dailyChallengeRewardBasedVideo->isLoaded();
    ads->ShowDailyChallengeRewardedVideo();
    return ready;
}

void DailyChallengeModal::hide() { object().setActive(false); }

} // namespace glim
