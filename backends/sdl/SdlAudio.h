#pragma once
// Sounds through SDL2_mixer, synthesised once at open. Without an audio device (a headless
// machine, a broken driver) it says so once and stays silent: play answers -1 and nothing fails.
// The mixer is process-wide, so one SdlAudio is open at a time.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioBackend.h"

struct Mix_Chunk;

namespace glim {

class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 16;

    // masterVolume scales every clip's own volume, 0 to 1.
    [[nodiscard]] static std::unique_ptr<SdlAudio> open(float masterVolume = 1.0f);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int play(std::string_view clip, bool loop, float volume) override;
    void stop(int handle) override;
    [[nodiscard]] bool isPlaying(int handle) const override;

    [[nodiscard]] bool silent() const { return !opened_; }
    // The mixer's 0..128 channel volume for a clip's volume under the master volume.
    [[nodiscard]] static int mixerVolume(float volume, float masterVolume);

private:
    struct Clip {
        std::string name;
        std::vector<std::int16_t> samples; // the chunk points into these
        Mix_Chunk* chunk = nullptr;
    };
    // What each channel was last given; a handle is valid while its channel still holds that play.
    struct ChannelPlay {
        int generation = 0;
        Mix_Chunk* chunk = nullptr;
    };

    explicit SdlAudio(float masterVolume) : masterVolume_(masterVolume) {}
    bool start();
    [[nodiscard]] const Clip* find(std::string_view clip) const;
    [[nodiscard]] int channelOf(int handle) const;

    float masterVolume_ = 1.0f;
    bool sdlAudioInit_ = false;
    bool opened_ = false;
    std::vector<Clip> clips_;
    std::array<ChannelPlay, kChannels> channels_{};
    int nextGeneration_ = 1;
};

} // namespace glim
