#pragma once
// The short animation after every currency switch: the new currency's coin, then it ends and
// takes its copy away. Built fresh from its template for each switch.
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class Image;

class CryptoSwitchAnimationComponent : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CryptoSwitchAnimationComponent"; }

    // How long "SwitchCoin" shows before the switch counts as done.
    static constexpr float kSeconds = 2.0f;

    void PlayOnce();
    void animationEnded();
    // Ends it now, as if its time had run out (a spin pressed while it plays).
    void finish();

    Image* cryptoCoinImage = nullptr;
    Event<> AnimationEnded;
};

} // namespace glim
