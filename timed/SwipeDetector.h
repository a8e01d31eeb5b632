#pragma once
// Quick swipes on the object it sits on: a press and release no longer apart than timeThreshold
// that moved more than swipeThreshold along an axis raises that axis's event. Both axes are
// tested, so a diagonal swipe raises two events.
//
// It takes the pointer from the input system rather than polling it, so a press and release
// handed out in the same frame still count, and it times the swipe on play time, so a scripted
// swipe replays the same on any machine.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"
#include "platform/PointerHandler.h"
#include "platform/Vec.h"

namespace glim {

class SwipeDetector : public Behaviour, public PointerHandler {
public:
    [[nodiscard]] std::string_view typeName() const override { return "SwipeDetector"; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

    // Press and release, as the input system reports them; times are play seconds.
    void fingerPressed(Vec2 position, double time);
    void fingerReleased(Vec2 position, double time);

    // Canvas units along one axis (the canvas is 1080 wide, about a phone's pixels).
    float swipeThreshold = 50.0f;
    // Seconds.
    float timeThreshold = 0.3f;
    Event<> OnSwipeLeft;
    Event<> OnSwipeRight;
    Event<> OnSwipeUp;
    Event<> OnSwipeDown;
    // Set at press; at release overwritten with the release position.
    Vec2 fingerDown;
    double fingerDownTime = 0.0;
    // Set at press to the press position.
    Vec2 fingerUp;
    double fingerUpTime = 0.0;

private:
    void checkSwipe();
};

} // namespace glim
