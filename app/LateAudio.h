#pragma once
// Sound that arrives after the first frame: opening the sound card and synthesising the clips
// takes longer than drawing the screen, and nothing plays before the player touches it.
// Until the real backend is attached, sounds are not played.
#include <memory>

#include "platform/AudioBackend.h"

namespace glim {

class LateAudio final : public AudioBackend {
public:
    void attach(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
    [[nodiscard]] bool attached() const { return backend_ != nullptr; }

    int play(std::string_view clip, bool loop, float volume) override {
        return backend_ ? backend_->play(clip, loop, volume) : -1;
    }
    void stop(int handle) override {
        if (backend_) backend_->stop(handle);
    }
    [[nodiscard]] bool isPlaying(int handle) const override { return backend_ && backend_->isPlaying(handle); }

private:
    std::unique_ptr<AudioBackend> backend_;
};

} // namespace glim
