#pragma once
// The game's own mixer: a fixed set of channels, each playing one mono clip once or in a loop at
// its own volume, summed into interleaved 16-bit stereo. Pure arithmetic, no audio library, so it
// is checked without a sound card; the owner feeds mix() from the device's callback and keeps the
// two threads apart.
#include <array>
#include <cstdint>
#include <span>

namespace glim {

class SoundMixer {
public:
    static constexpr int kChannels = 16;
    // A channel's volume runs from 0 to this, as SDL's own mixing does.
    static constexpr int kMaxVolume = 128;

    // Starts a mono clip on the first free channel and returns it, or -1 when every channel is
    // busy (nothing is cut short to make room) or the clip is empty. The samples must outlive
    // the play.
    int start(std::span<const std::int16_t> clip, bool loop, int volume);
    void halt(int channel);
    void haltAll();
    [[nodiscard]] bool playing(int channel) const;
    [[nodiscard]] bool anyPlaying() const;
    [[nodiscard]] int volume(int channel) const;

    // Fills interleaved left/right frames with the sum of every playing channel, held to the
    // 16-bit range instead of wrapping. A one-shot that reaches its end frees its channel; a
    // loop starts over from its first sample.
    void mix(std::span<std::int16_t> stereo);

private:
    struct Channel {
        std::span<const std::int16_t> clip;
        std::size_t position = 0;
        int volume = 0;
        bool loop = false;
        bool playing = false;
    };

    [[nodiscard]] static bool valid(int channel) { return channel >= 0 && channel < kChannels; }
    // Adds what the channel plays next into sum and moves it on.
    static void addInto(Channel& channel, std::span<std::int32_t> sum);

    std::array<Channel, kChannels> channels_{};
};

} // namespace glim
