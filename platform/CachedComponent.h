#pragma once
// A component of some object, looked up once: what runs every frame (a button's shade, a
// label's animator) asks again only when it is handed another object or found none yet.
// Components live as long as their object, so a found one stays valid while the object does.
#include "platform/SceneObject.h"

namespace glim {

template <typename T>
class CachedComponent {
public:
    [[nodiscard]] T* of(const SceneObject* object) {
        if (object != object_ || !found_) {
            object_ = object;
            found_ = object ? object->getComponent<T>() : nullptr;
        }
        return found_;
    }

private:
    const SceneObject* object_ = nullptr;
    T* found_ = nullptr;
};

} // namespace glim
