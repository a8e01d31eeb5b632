/*
 * Runs the wheel screen from opening to result. Spin() fixes the prize in rewardGiven before the
 * wheel moves, then starts two independent timers: the tween that turns the wheel and the delayed
 * call that reports the prize. spun_ blocks further spins until Reset(), which also cancels both
 * timers. start() has to run before Reset(), since it records the angle that Reset() restores.
 */
#include "timed/GameClock.h"
#include "timed/WheelGame.h"

#include <cmath>

#include "common/Format.h"
#include "platform/Animator.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "timed/SwipeDetector.h"
#include "timed/WheelDraw.h"

namespace glim {

namespace {

constexpr float kTurnSeconds = 3.0f;
// Has to stay longer than kTurnSeconds, or the prize is reported while the wheel still turns.
constexpr float kFinishSeconds = 3.5f;
// A whole number of turns, so it does not change which slice stops under the pointer.
constexpr float kFiveTurns = 1800.0f;
constexpr std::int32_t kHintedOpenings = 3;

} // namespace

void WheelGame::start() {
    if (wheel) startingPosition = wheel->localEulerAngles();
    // The screen's first opening is what starts it, and that opening already counted itself.
    if (swipeDetector) swipeDetector->OnSwipeDown.addListener([this] { Spin(); });
}

void WheelGame::Show() {
    object().setActive(true);
    for (std::size_t i = 0; i < prizeTexts.size(); ++i)
        if (prizeTexts[i]) prizeTexts[i]->setText(formatGrouped(coinsFor(kWheelSlicePrizes[i])));
    Prefs& prefs = engine().prefs();
    const std::int32_t explained = prefs.getInt(PrefKeys::timesExplainedWheel);
    Animator* animator = object().getComponent<Animator>();
    // Stored counts 0, 1 and 2 play the hint and become 1, 2 and 3; from 3 on the count no longer
    // changes.
    if (explained < kHintedOpenings) {
        prefs.setInt(PrefKeys::timesExplainedWheel, explained + 1);
        if (animator) animator->play("ExplainGesture");
    } else if (animator && animator->hasState("Rest")) {
        // A hint cut short by an earlier closing would carry on where it stood: the animator
        // stands still while the screen is hidden.
        animator->play("Rest");
    }
}

void WheelGame::Spin() {
    if (spun_ || !wheel) return;
    // The swipe stores the time of the spin: a clock that is not trusted must not set it.
    if (!GameClock::trusted()) {
        Log::warning("wheel", "the game clock is not set; the wheel waits for the time server");
        return;
    }
    // Set only after the clock check, so a swipe refused there does not use up the opening's spin.
    spun_ = true;
    // The hint has done its work once the player swipes.
    if (Animator* animator = object().getComponent<Animator>(); animator && animator->hasState("Rest")) animator->play("Rest");
    // The spin is spent as it starts, not when it finishes: WheelComponent counts down from this
    // same key.
    GameClock::storeNow(engine(), PrefKeys::lastTimeGotWheel);
    sendWheelNotification();
    const auto [negatedAngle, reward] = getRandomAngleAndReward();
    rewardGiven = reward;

    // Brings the start into 0 to 360 for the tween. From z0 = 0 with a drawn angle of 100, it runs
    // from 0 to -1900: five turns and 100 degrees clockwise, which is slice 2.
    float z0 = std::fmod(wheel->localEulerAngles().z, 360.0f);
    if (z0 < 0.0f) z0 += 360.0f;
    SceneObject* turning = wheel;
    engine()
        .tweens()
        .value(wheel, z0, z0 - kFiveTurns + static_cast<float>(negatedAngle), kTurnSeconds)
        .setKey("RotateCircle")
        .setEase(Ease::InOutCubic)
        .onStep([turning](float degrees) { turning->setLocalEulerAngles({0.0f, 0.0f, degrees}); });
    // The name is what Reset() uses to cancel this call.
    invoke("handleFinishedSpin", kFinishSeconds, [this] { handleFinishedSpin(); });
}

std::pair<int, eRewardType> WheelGame::getRandomAngleAndReward() {
    const WheelDraw draw = drawWheel(engine().random());
    return {-draw.angle, draw.reward};
}

std::int32_t WheelGame::coinsFor(eRewardType reward) {
    const SpriteManager* rules = SpriteManager::Instance();
    // Without the rules, the slice labels show 0 and a spin reports 0 coins.
    if (!rules) return 0;
    return wheelPrizeCoins(*rules, reward, rules->calculateLevel());
}

// The coins are worked out here, at the level the player has when the spin finishes; only the
// prize itself was fixed at the swipe.
void WheelGame::handleFinishedSpin() { OnWheelGameFinished.invoke(coinsFor(rewardGiven), rewardGiven); }

void WheelGame::Reset() {
    if (wheel) {
        // The tween goes first: if it were still running, its next step would overwrite the
        // restored angle.
        engine().tweens().cancel(wheel, "RotateCircle");
        wheel->setLocalEulerAngles(startingPosition);
    }
    cancelInvoke("handleFinishedSpin");
    spun_ = false;
}

void WheelGame::sendWheelNotification() {
    Notifications& service = engine().notifications();
    service.registerChannel({"wheel_id", "Default Channel", "Generic notifications", NotificationImportance::High});
    Notification notification;
    notification.title = "Free wheel spin!";
    notification.text = "4 Hours have passed can now spin the fortune wheel for free and win coins!";
    notification.fireTime = engine().deviceClock().nowLocal().addHours(4);
    service.sendNotification(notification, "wheel_id");
}

} // namespace glim
