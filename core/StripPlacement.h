#pragma once
// Putting a reel strip at a world position with its parent's placement already in hand: the
// reels move two strips under one window, and read and set each strip every frame of a spin,
// where position() and setPosition() climbed to the root once each.
#include "platform/SceneObject.h"

namespace glim {

// strip.setPosition(world), for a strip whose parent sits at above: the same arithmetic. A
// turned parent goes through setPosition itself.
inline void placeUnder(SceneObject& strip, const WorldPlacement& above, Vec3 world) {
    if (above.angle != 0.0f) {
        strip.setPosition(world);
        return;
    }
    const Vec3 relative = world - above.position;
    const Vec3 scale = above.scale;
    strip.setLocalPosition({scale.x != 0.0f ? relative.x / scale.x : 0.0f, scale.y != 0.0f ? relative.y / scale.y : 0.0f,
                            relative.z});
}

} // namespace glim
