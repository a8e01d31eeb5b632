#include "timed/TimeService.h"

#include <cmath>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "rules/PrefKeys.h"

namespace glim {
namespace {

// How often a running game tells the save the trusted time, so a later start knows how far
// back an answer may go.
constexpr std::int64_t kSaveEverySeconds = 60;

} // namespace

TimeService::~TimeService() = default;

void TimeService::awake() {
    if (!claimInstance()) return;
    anchorMonotonic_ = engine().monotonicTime();
}

void TimeService::update() {
    Engine& game = engine();
    const double passed = game.monotonicTime() - anchorMonotonic_;
    const auto seconds = static_cast<std::int64_t>(std::floor(passed));
    if (seconds != secondsShown_) {
        if (holdsServerTime_) secondsSinceSaved_ += seconds - secondsShown_;
        secondsShown_ = seconds;
        time = anchorTime_.addSeconds(static_cast<double>(seconds));
        onTimeChanged.invoke(time);
        if (holdsServerTime_ && secondsSinceSaved_ >= kSaveEverySeconds) saveTrustedTime();
    }
    // A window that sleeps while nothing moves must still wake for the next tick. Asked once a
    // second: while an ad holds play time no wake comes due, and one a frame would pile up.
    if (seconds != wakeAskedFor_) {
        wakeAskedFor_ = seconds;
        game.requestWakeAt(game.time() + (static_cast<double>(seconds + 1) - passed));
    }
}

void TimeService::onApplicationPause(bool paused) {
    if (paused && holdsServerTime_) saveTrustedTime();
}

void TimeService::onDestroy() { releaseInstance(); }

void TimeService::setAnchor(DateTime at) {
    anchorTime_ = at;
    anchorMonotonic_ = engine().monotonicTime();
    secondsShown_ = 0;
    time = at;
}

void TimeService::UpdateTime(DateTime newTime) {
    setAnchor(newTime);
    if (!holdsServerTime_) return;
    trust_.trust(newTime, anchorMonotonic_);
    saveTrustedTime();
    onTrustedTime.invoke(newTime);
}

TimeTrust::Judgement TimeService::offerServerTime(DateTime serverTime) {
    Engine& game = engine();
    if (!loadedSaved_) {
        loadedSaved_ = true;
        trust_.setSaved(TimeTrust::parseSaved(game.prefs().getString(PrefKeys::trustedTime)));
    }
    TimeTrust::Judgement judgement = trust_.judge(serverTime, game.monotonicTime(), game.deviceClock().nowUtc());
    if (judgement.verdict == TimeTrust::Verdict::Trusted) applyServerTime(judgement.time);
    return judgement;
}

void TimeService::applyServerTime(DateTime serverTime) {
    setAnchor(serverTime);
    holdsServerTime_ = true;
    loadedSaved_ = true;
    trust_.trust(serverTime, anchorMonotonic_);
    saveTrustedTime();
    onTrustedTime.invoke(serverTime);
}

void TimeService::resetToZeroTime() {
    setAnchor(DateTime());
    holdsServerTime_ = false;
}

void TimeService::saveTrustedTime() {
    secondsSinceSaved_ = 0;
    const TimeTrust::Saved saved{time, engine().deviceClock().nowUtc()};
    engine().prefs().setString(PrefKeys::trustedTime, TimeTrust::formatSaved(saved));
}

} // namespace glim
