#pragma once
// A sound on a scene object: one clip, played, stopped and asked whether it still plays.
#include <string>

#include "platform/Component.h"

namespace glim {

class AudioSource : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "AudioSource"; }

    void play();
    void stop();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] int playCount() const { return playCount_; }

    std::string clip;
    bool loop = false;
    float volume = 1.0f;

private:
    int handle_ = -1;
    int playCount_ = 0;
};

} // namespace glim
