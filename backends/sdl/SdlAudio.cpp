#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <climits>
#include <cmath>
#include <string>

#include "backends/sdl/SoundSynth.h"
#include "platform/Log.h"

namespace glim {
namespace {

constexpr std::string_view kTag = "audio";
// Past this a handle would overflow an int; generations start again from 1.
constexpr int kLastGeneration = INT_MAX / SdlAudio::kChannels - 1;

// ALSA writes its own lines to stderr while SDL probes for a card ("Unknown PCM default" and
// the like, eight of them on a machine without one); the one warning below says it better.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(float masterVolume) {
    snd_lib_error_set_handler(quietAlsa);
    std::unique_ptr<SdlAudio> audio(new SdlAudio(masterVolume));
    if (!audio->start()) {
        Log::warning(kTag, std::string("no audio device: ") + SDL_GetError() + "; the game plays silent");
        // Leave nothing half open: a silent backend holds no SDL state.
        if (audio->sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio->sdlAudioInit_ = false;
    }
    return audio;
}

bool SdlAudio::openDevice() {
    // No format changes allowed: SDL converts for the card, so the mixer always writes 44.1 kHz,
    // 16-bit stereo whatever the device runs at.
    SDL_AudioSpec want{};
    want.freq = SoundSynth::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::fill(void* self, std::uint8_t* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    const std::span out(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
    const std::lock_guard lock(audio->mixMutex_);
    audio->mixer_.mix(out);
}

bool SdlAudio::start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdlAudioInit_ = true;
    if (!openDevice()) return false;
    available_ = true;
    deviceOpen_ = true;
    idle_.heard(AudioDeviceIdle::Clock::now());

    // The device's thread mixes only what play() starts, which cannot happen before this returns.
    const auto names = SoundSynth::clipNames();
    clips_.reserve(names.size());
    for (std::string_view name : names) clips_.push_back({std::string(name), SoundSynth::synthesize(name)});
    watcher_ = std::jthread([this](const std::stop_token& stop) { watch(stop); });
    return true;
}

SdlAudio::~SdlAudio() {
    if (watcher_.joinable()) {
        watcher_.request_stop();
        watcher_.join();
    }
    // Closing waits for the device's thread, so nothing reads the clips once they go.
    if (deviceOpen_) SDL_CloseAudioDevice(device_);
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::deviceOpen() const {
    const std::lock_guard lock(mutex_);
    return deviceOpen_;
}

bool SdlAudio::mixerPlaying() const {
    const std::lock_guard lock(mixMutex_);
    return mixer_.anyPlaying();
}

void SdlAudio::closeIfIdle(AudioDeviceIdle::Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    if (!deviceOpen_ || !idle_.check(now, mixerPlaying()).close) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    deviceOpen_ = false;
    Log::debug(kTag, "audio device closed after silence");
}

void SdlAudio::watch(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!deviceOpen_) {
            // Asleep until a sound opens the device again.
            wake_.wait(lock, stop, [this] { return deviceOpen_; });
            continue;
        }
        const auto now = AudioDeviceIdle::Clock::now();
        const AudioDeviceIdle::Verdict verdict = idle_.check(now, mixerPlaying());
        if (verdict.close) {
            lock.unlock();
            closeIfIdle(now);
            lock.lock();
            continue;
        }
        // A sound started meanwhile moves the deadline; waking early only asks again.
        wake_.wait_until(lock, stop, verdict.askAt, [] { return false; });
    }
}

bool SdlAudio::reopenLocked() {
    if (deviceOpen_) return true;
    if (!openDevice()) {
        if (!reopenWarned_) Log::warning(kTag, std::string("cannot open the audio device again: ") + SDL_GetError());
        reopenWarned_ = true;
        return false;
    }
    reopenWarned_ = false;
    deviceOpen_ = true;
    Log::debug(kTag, "audio device opened again");
    return true;
}

int SdlAudio::mixerVolume(float volume, float masterVolume) {
    const float level = volume * masterVolume;
    if (!(level > 0.0f)) return 0; // negative or NaN
    if (level >= 1.0f) return SoundMixer::kMaxVolume;
    return static_cast<int>(std::lround(level * SoundMixer::kMaxVolume));
}

const SdlAudio::Clip* SdlAudio::find(std::string_view clip) const {
    for (const Clip& candidate : clips_)
        if (candidate.name == clip) return candidate.samples.empty() ? nullptr : &candidate;
    return nullptr;
}

int SdlAudio::play(std::string_view clip, bool loop, float volume) {
    if (!available_) return -1;
    const Clip* found = find(clip);
    if (!found) return -1;
    const std::lock_guard lock(mutex_);
    if (!reopenLocked()) return -1;
    idle_.heard(AudioDeviceIdle::Clock::now());
    wake_.notify_all();
    int channel = -1;
    {
        const std::lock_guard mixLock(mixMutex_);
        channel = mixer_.start(found->samples, loop, mixerVolume(volume, masterVolume_));
    }
    if (channel < 0) return -1;

    const int generation = nextGeneration_;
    nextGeneration_ = nextGeneration_ >= kLastGeneration ? 1 : nextGeneration_ + 1;
    generations_[static_cast<std::size_t>(channel)] = generation;
    return generation * kChannels + channel;
}

int SdlAudio::channelOf(int handle) const {
    if (handle < kChannels) return -1;
    const int channel = handle % kChannels;
    // A stale handle names a channel that has since been given to another sound.
    if (generations_[static_cast<std::size_t>(channel)] != handle / kChannels) return -1;
    const std::lock_guard lock(mixMutex_);
    return mixer_.playing(channel) ? channel : -1;
}

void SdlAudio::stop(int handle) {
    const std::lock_guard lock(mutex_);
    const int channel = channelOf(handle);
    if (channel < 0) return;
    const std::lock_guard mixLock(mixMutex_);
    mixer_.halt(channel);
}

bool SdlAudio::isPlaying(int handle) const {
    const std::lock_guard lock(mutex_);
    return channelOf(handle) >= 0;
}

int SdlAudio::volumeOf(int handle) const {
    const std::lock_guard lock(mutex_);
    const int channel = channelOf(handle);
    if (channel < 0) return 0;
    const std::lock_guard mixLock(mixMutex_);
    return mixer_.volume(channel);
}

} // namespace glim
