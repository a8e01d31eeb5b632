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

bool SdlAudio::start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdlAudioInit_ = true;
    // No format changes allowed: SDL converts for the card, so the raw chunks below stay in the
    // layout they were made in (44.1 kHz, 16-bit, stereo) whatever the device runs at.
    if (Mix_OpenAudioDevice(SoundSynth::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) return false;
    opened_ = true;
    Mix_AllocateChannels(kChannels);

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
    return true;
}

SdlAudio::~SdlAudio() {
    if (opened_) {
        // Halt before freeing: the mixer thread must not be reading a chunk we release.
        Mix_HaltChannel(-1);
        for (Clip& clip : clips_)
            if (clip.chunk) Mix_FreeChunk(clip.chunk); // frees the chunk only; the samples are ours
        Mix_CloseAudio();
    }
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (!opened_) return -1;
    const Clip* found = find(clip);
    if (!found) return -1;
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
    if (!opened_ || handle < kChannels) return -1;
    const int channel = handle % kChannels;
    const ChannelPlay& current = channels_[static_cast<std::size_t>(channel)];
    // A stale handle names a channel that has since been given to another sound.
    if (current.generation != handle / kChannels) return -1;
    if (!Mix_Playing(channel) || Mix_GetChunk(channel) != current.chunk) return -1;
    return channel;
}

void SdlAudio::stop(int handle) {
    const int channel = channelOf(handle);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::isPlaying(int handle) const { return channelOf(handle) >= 0; }

} // namespace glim
