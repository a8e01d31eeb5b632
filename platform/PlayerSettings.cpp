#include "platform/PlayerSettings.h"

#include <algorithm>

namespace glim {

Result<void> MemoryPlayerSettings::setVolume(float volume) {
    // NaN reads as silence rather than travelling on.
    volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    return {};
}

} // namespace glim
