#pragma once
// Implemented by components that react to the pointer. The event system delivers down to the
// top-most object under the pointer (or the nearest ancestor that handles it), up and click to
// the object that took the down, and exit when the pointer leaves it while pressed.
#include "platform/Vec.h"

namespace glim {

struct PointerEvent {
    Vec2 position;
    int pointerId = 0;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    virtual void onPointerClick(const PointerEvent& /*event*/) {}
    virtual void onPointerExit(const PointerEvent& /*event*/) {}
    virtual void onDrag(const PointerEvent& /*event*/) {}
};

} // namespace glim
