/*
 * Makes no sound: play counts starts by clip name and hands out rising handles, of which only
 * looping ones are remembered until stop.
 */
#include "platform/AudioBackend.h"

#include <algorithm>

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
        // The slots are overwritten in turn, 0 to 3 and round again; a hit above does not renew
        // its slot.
        recent_[nextRecent_] = &*it;
        nextRecent_ = (nextRecent_ + 1) % recent_.size();
    }
    const int handle = nextHandle_++;
    if (loop) looping_.push_back(handle);
    return handle;
}

// A one-shot's handle is not in the list, so stopping it changes nothing.
void NullAudioBackend::stop(int handle) { std::erase(looping_, handle); }

bool NullAudioBackend::isPlaying(int handle) const {
    return std::find(looping_.begin(), looping_.end(), handle) != looping_.end();
}

int NullAudioBackend::playCount(std::string_view clip) const {
    auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

} // namespace glim
