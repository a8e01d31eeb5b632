#include "timed/SwipeDetector.h"

#include <cmath>

#include "platform/Engine.h"

namespace glim {

void SwipeDetector::onPointerDown(const PointerEvent& event) { fingerPressed(event.position, engine().time()); }

void SwipeDetector::onPointerUp(const PointerEvent& event) { fingerReleased(event.position, engine().time()); }

void SwipeDetector::fingerPressed(Vec2 position, double time) {
    fingerDown = position;
    fingerUp = position;
    fingerDownTime = time;
}

void SwipeDetector::fingerReleased(Vec2 position, double time) {
    fingerDown = position;
    fingerUpTime = time;
    checkSwipe();
}

void SwipeDetector::checkSwipe() {
    // A slow drag is no swipe, and it leaves the press position for a later test.
    if (fingerUpTime - fingerDownTime > static_cast<double>(timeThreshold)) return;
    // Release minus press; the canvas's y grows upwards.
    const float dx = fingerDown.x - fingerUp.x;
    const float dy = fingerDown.y - fingerUp.y;
    if (std::fabs(dx) > swipeThreshold) {
        if (dx > 0.0f) OnSwipeRight.invoke();
        else OnSwipeLeft.invoke();
    }
    if (std::fabs(dy) > swipeThreshold) {
        if (dy > 0.0f) OnSwipeUp.invoke();
        else OnSwipeDown.invoke();
    }
    // A release reported twice raises its events once.
    fingerUp = fingerDown;
}

} // namespace glim
