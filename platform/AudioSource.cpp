/*
 * Plays one clip through the engine's audio backend and keeps the latest handle, where a negative
 * one means nothing to stop.
 */
#include "platform/AudioSource.h"

#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/PlayerSettings.h"

namespace glim {

void AudioSource::play() {
    auto& audio = engine().audio();
    // Playing again restarts the clip, as a sound source does.
    if (handle_ >= 0) audio.stop(handle_);
    const PlayerSettings* settings = engine().settings();
    // Volume is fixed at the start: 0.5 here with 0.8 in the settings plays at 0.4.
    handle_ = audio.play(clip, loop, settings ? volume * settings->volume() : volume);
    ++playCount_;
}

void AudioSource::stop() {
    if (handle_ < 0) return;
    engine().audio().stop(handle_);
    handle_ = -1;
}

bool AudioSource::isPlaying() const { return handle_ >= 0 && engine().audio().isPlaying(handle_); }

} // namespace glim
