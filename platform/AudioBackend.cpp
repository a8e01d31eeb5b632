#include "platform/AudioBackend.h"

namespace glim {

int NullAudioBackend::play(std::string_view clip, bool loop, float /*volume*/) {
    Plays::value_type* counted = nullptr;
    for (Plays::value_type* entry : recent_) {
        if (entry && entry->first == clip) {
            counted = entry;
            break;
        }
    }
    if (counted) {
        ++counted->second;
    } else {
        auto it = plays_.find(clip);
        if (it == plays_.end()) it = plays_.emplace(std::string(clip), 1).first;
        else ++it->second;
        recent_[nextRecent_] = &*it;
        nextRecent_ = (nextRecent_ + 1) % recent_.size();
    }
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
