#include "timed/TimeService.h"

#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace glim {

TimeService::~TimeService() {
    // An engine torn down without destroying its objects must not leave a dangling instance.
    if (_instance == this) _instance = nullptr;
}

void TimeService::awake() {
    if (_instance && _instance != this) {
        object().destroy();
        return;
    }
    _instance = this;
}

void TimeService::update() {
    Engine& game = engine();
    const double now = game.time();
    if (now >= static_cast<double>(nextUpdate)) {
        // One tick a frame, whatever the frame's length: a long frame leaves the clock behind
        // until the next server answer.
        const double next = std::floor(now) + 1.0;
        nextUpdate = next < static_cast<double>(std::numeric_limits<std::int32_t>::max())
                         ? static_cast<std::int32_t>(next)
                         : std::numeric_limits<std::int32_t>::max();
        time = time.addSeconds(1.0);
        onTimeChanged.invoke(time);
    }
    // A window that sleeps while nothing moves must still wake for the next tick.
    game.requestWakeAt(static_cast<double>(nextUpdate));
}

void TimeService::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void TimeService::applyServerTime(DateTime serverTime) {
    time = serverTime;
    holdsServerTime_ = true;
}

void TimeService::resetToZeroTime() {
    time = DateTime();
    holdsServerTime_ = false;
}

} // namespace glim
