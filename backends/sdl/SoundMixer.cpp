#include "backends/sdl/SoundMixer.h"

#include <algorithm>
#include <limits>

namespace glim {

int SoundMixer::start(std::span<const std::int16_t> clip, bool loop, int volume) {
    // An empty loop would never advance.
    if (clip.empty()) return -1;
    for (int channel = 0; channel < kChannels; ++channel) {
        Channel& slot = channels_[static_cast<std::size_t>(channel)];
        if (slot.playing) continue;
        slot = {clip, 0, std::clamp(volume, 0, kMaxVolume), loop, true};
        return channel;
    }
    return -1;
}

void SoundMixer::halt(int channel) {
    if (valid(channel)) channels_[static_cast<std::size_t>(channel)] = {};
}

void SoundMixer::haltAll() { channels_.fill({}); }

bool SoundMixer::playing(int channel) const {
    return valid(channel) && channels_[static_cast<std::size_t>(channel)].playing;
}

bool SoundMixer::anyPlaying() const {
    return std::any_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; });
}

int SoundMixer::volume(int channel) const {
    return playing(channel) ? channels_[static_cast<std::size_t>(channel)].volume : 0;
}

void SoundMixer::mix(std::span<std::int16_t> stereo) {
    // Summed wide and clipped once at the end, so the result does not depend on the order the
    // channels are added in; a block at a time, so the device's thread allocates nothing.
    constexpr std::size_t kBlock = 512;
    constexpr std::int32_t kLow = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int16_t>::max();
    const std::size_t frames = stereo.size() / 2;
    std::array<std::int32_t, kBlock> sum{};
    for (std::size_t done = 0; done < frames; done += kBlock) {
        const std::size_t count = std::min(kBlock, frames - done);
        std::fill_n(sum.begin(), count, 0);
        for (Channel& channel : channels_) addInto(channel, std::span(sum).first(count));
        for (std::size_t i = 0; i < count; ++i) {
            const auto value = static_cast<std::int16_t>(std::clamp(sum[i], kLow, kHigh));
            stereo[2 * (done + i)] = value;
            stereo[2 * (done + i) + 1] = value;
        }
    }
    // An odd trailing sample is half a frame: silence rather than whatever was there.
    if (stereo.size() % 2 != 0) stereo.back() = 0;
}

void SoundMixer::addInto(Channel& channel, std::span<std::int32_t> sum) {
    std::size_t frame = 0;
    while (frame < sum.size() && channel.playing) {
        const std::size_t run = std::min(sum.size() - frame, channel.clip.size() - channel.position);
        const std::int16_t* in = channel.clip.data() + channel.position;
        // Truncating toward zero, as SDL's own mixing scales a sample.
        for (std::size_t i = 0; i < run; ++i) sum[frame + i] += in[i] * channel.volume / kMaxVolume;
        frame += run;
        channel.position += run;
        if (channel.position == channel.clip.size()) {
            if (channel.loop) channel.position = 0;
            else channel = {};
        }
    }
}

} // namespace glim
