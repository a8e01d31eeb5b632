#include "services/Rater.h"

#include <cassert>

#include "platform/SceneObject.h"

namespace glim {

void Rater::Rate() {
    assert(rateWindow && "Rater: rateWindow not set by the scene");
    object().setActive(true);
    if (rateWindow) rateWindow->setActive(true);
}

} // namespace glim
