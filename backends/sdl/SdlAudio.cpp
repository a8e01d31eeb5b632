#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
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
    // No format changes allowed: SDL converts for the card, so the raw chunks below stay in the
    // layout they were made in (44.1 kHz, 16-bit, stereo) whatever the device runs at.
    if (Mix_OpenAudioDevice(SoundSynth::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) return false;
    // Closing the device dropped the channels; a new one starts with the mixer's default count.
    Mix_AllocateChannels(kChannels);
    return true;
}

bool SdlAudio::start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdlAudioInit_ = true;
    if (!openDevice()) return false;
    available_ = true;
    deviceOpen_ = true;
    idle_.heard(AudioDeviceIdle::Clock::now());

    const auto names = SoundSynth::clipNames();
    clips_.reserve(names.size());
    for (std::string_view name : names) {
        Clip& clip = clips_.emplace_back();
        clip.name = std::string(name);
        clip.samples = SoundSynth::stereo(SoundSynth::synthesize(name));
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
        if (!clip.chunk) Log::warning(kTag, "sound " + clip.name + " not loaded: " + Mix_GetError());
    }
    watcher_ = std::jthread([this](const std::stop_token& stop) { watch(stop); });
    return true;
}

SdlAudio::~SdlAudio() {
    if (watcher_.joinable()) {
        watcher_.request_stop();
        watcher_.join();
    }
    if (deviceOpen_) {
        // Halt before freeing: the mixer thread must not be reading a chunk we release.
        Mix_HaltChannel(-1);
    }
    // A chunk outlives the device it was loaded on: it is only our samples and their length.
    for (Clip& clip : clips_)
        if (clip.chunk) Mix_FreeChunk(clip.chunk); // frees the chunk only; the samples are ours
    if (deviceOpen_) Mix_CloseAudio();
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::deviceOpen() const {
    const std::lock_guard lock(mutex_);
    return deviceOpen_;
}

void SdlAudio::closeIfIdle(AudioDeviceIdle::Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    if (!deviceOpen_ || !idle_.check(now, Mix_Playing(-1) > 0).close) return;
    Mix_CloseAudio();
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
        const AudioDeviceIdle::Verdict verdict = idle_.check(now, Mix_Playing(-1) > 0);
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
    if (level >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

const SdlAudio::Clip* SdlAudio::find(std::string_view clip) const {
    for (const Clip& candidate : clips_)
        if (candidate.name == clip) return candidate.chunk ? &candidate : nullptr;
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
    // Pick the channel first so its volume is set before the mixer hears a single sample.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, mixerVolume(volume, masterVolume_));
    if (Mix_PlayChannel(channel, found->chunk, loop ? -1 : 0) != channel) return -1;

    const int generation = nextGeneration_;
    nextGeneration_ = nextGeneration_ >= kLastGeneration ? 1 : nextGeneration_ + 1;
    channels_[static_cast<std::size_t>(channel)] = {generation, found->chunk};
    return generation * kChannels + channel;
}

int SdlAudio::channelOf(int handle) const {
    // A closed device plays nothing: it was closed only once every sound had ended.
    if (!deviceOpen_ || handle < kChannels) return -1;
    const int channel = handle % kChannels;
    const ChannelPlay& current = channels_[static_cast<std::size_t>(channel)];
    // A stale handle names a channel that has since been given to another sound.
    if (current.generation != handle / kChannels) return -1;
    if (!Mix_Playing(channel) || Mix_GetChunk(channel) != current.chunk) return -1;
    return channel;
}

void SdlAudio::stop(int handle) {
    const std::lock_guard lock(mutex_);
    const int channel = channelOf(handle);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::isPlaying(int handle) const {
    const std::lock_guard lock(mutex_);
    return channelOf(handle) >= 0;
}

} // namespace glim
