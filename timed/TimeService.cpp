#include "timed/TimeService.h"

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

void TimeService::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

} // namespace glim
