#pragma once
// Sounds synthesised once at open, mixed by our own SoundMixer on SDL's audio device (SDL's
// audio alone, so no codec library is loaded for clips we make ourselves). Without an audio
// device (a headless machine, a broken driver) it says so once and stays silent: play answers -1
// and nothing fails. After a few seconds of silence a watcher thread closes the device, so an
// idle game has no mixing thread waking; the next sound opens it again first.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "backends/sdl/AudioDeviceIdle.h"
#include "backends/sdl/SoundMixer.h"
#include "platform/AudioBackend.h"

namespace glim {

class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = SoundMixer::kChannels;

    // masterVolume scales every clip's own volume, 0 to 1.
    [[nodiscard]] static std::unique_ptr<SdlAudio> open(float masterVolume = 1.0f);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int play(std::string_view clip, bool loop, float volume) override;
    void stop(int handle) override;
    [[nodiscard]] bool isPlaying(int handle) const override;
    // The mixer's volume for a sound still playing, 0..SoundMixer::kMaxVolume; 0 otherwise.
    [[nodiscard]] int volumeOf(int handle) const;

    [[nodiscard]] bool silent() const { return !available_; }
    // Whether the sound card is held right now (it is let go after a spell of silence).
    [[nodiscard]] bool deviceOpen() const;
    // Closes the device if it has been silent long enough at `now`; the watcher thread calls it
    // when due, and a test may call it with a time of its own.
    void closeIfIdle(AudioDeviceIdle::Clock::time_point now);
    // The mixer's 0..kMaxVolume channel volume for a clip's volume under the master volume.
    [[nodiscard]] static int mixerVolume(float volume, float masterVolume);

private:
    struct Clip {
        std::string name;
        std::vector<std::int16_t> samples; // mono; the mixer reads them in place
    };

    explicit SdlAudio(float masterVolume) : masterVolume_(masterVolume) {}
    bool start();
    // Opens the device in the layout the mixer writes; false, with SDL's error, on failure.
    bool openDevice();
    // SDL's audio callback: the device's thread asks for its next buffer.
    static void fill(void* self, std::uint8_t* stream, int length);
    // With mutex_ held: opens the device again if the watcher closed it.
    bool reopenLocked();
    void watch(const std::stop_token& stop);
    [[nodiscard]] const Clip* find(std::string_view clip) const;
    // With mutex_ held; they take mixMutex_ themselves.
    [[nodiscard]] int channelOf(int handle) const;
    [[nodiscard]] bool mixerPlaying() const;

    float masterVolume_ = 1.0f;
    bool sdlAudioInit_ = false;
    // A device opened at start: without one the backend is silent for good.
    bool available_ = false;
    // The state below is shared by the game's thread and the watcher.
    mutable std::mutex mutex_;
    std::uint32_t device_ = 0;
    std::condition_variable_any wake_;
    bool deviceOpen_ = false;
    // The reopening failed: said once until it works again.
    bool reopenWarned_ = false;
    AudioDeviceIdle idle_;
    std::vector<Clip> clips_;
    // Which play each channel was last given; a handle is valid while its channel still holds it.
    std::array<int, kChannels> generations_{};
    int nextGeneration_ = 1;
    // Taken inside mutex_ and by the device's thread; never held while the device opens or
    // closes, since closing waits for that thread.
    mutable std::mutex mixMutex_;
    SoundMixer mixer_;
    // Last, so it stops before anything it uses goes away.
    std::jthread watcher_;
};

} // namespace glim
