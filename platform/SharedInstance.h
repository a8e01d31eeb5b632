#pragma once
// The one shared instance of a behaviour that lives for the whole run (the game clock, the ad
// manager, the rules): the first to wake is kept, a later duplicate removes its object, and the
// instance goes away with its object or with an engine torn down without destroying it.
//
//   class TimeService : public Behaviour, public SharedInstance<TimeService> { ... };
//   void TimeService::awake() { if (!claimInstance()) return; ... }
//   void TimeService::onDestroy() { releaseInstance(); }
#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace glim {

template <class T>
class SharedInstance {
public:
    SharedInstance(const SharedInstance&) = delete;
    SharedInstance& operator=(const SharedInstance&) = delete;

    // The shared instance; nullptr before the first one wakes and after it is gone.
    [[nodiscard]] static T* Instance() { return instance_ ? static_cast<T*>(instance_) : nullptr; }

protected:
    SharedInstance() = default;
    ~SharedInstance() { releaseInstance(); }

    // From awake(): true when this one is (now) the shared instance; a duplicate destroys its
    // object and answers false.
    bool claimInstance() {
        if (instance_ && instance_ != this) {
            static_cast<T*>(this)->object().destroy();
            return false;
        }
        instance_ = this;
        return true;
    }
    void releaseInstance() {
        if (instance_ == this) instance_ = nullptr;
    }
    [[nodiscard]] bool isSharedInstance() const { return instance_ == this; }

private:
    inline static SharedInstance* instance_ = nullptr;
};

} // namespace glim
