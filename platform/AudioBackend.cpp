#include "platform/AudioBackend.h"

namespace glim {

int NullAudioBackend::play(std::string_view clip, bool loop, float /*volume*/) {
    auto it = plays_.find(clip);
    if (it == plays_.end()) plays_.emplace(std::string(clip), 1);
    else ++it->second;
    const int handle = nextHandle_++;
    if (loop) looping_[handle] = true;
    return handle;
}

void NullAudioBackend::stop(int handle) { looping_.erase(handle); }

bool NullAudioBackend::isPlaying(int handle) const { return looping_.count(handle) != 0; }

int NullAudioBackend::playCount(std::string_view clip) const {
    auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

} // namespace glim
