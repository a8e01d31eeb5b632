#pragma once
// The free mana offer: watch a video for the gift, or skip. Every tap on Watch is a show
// attempt, which asks for a fresh video whether or not one had loaded, so a video that failed
// to load is asked for again; a line says while none is ready.
#include <string_view>

#include "common/DateTime.h"
#include "platform/Behaviour.h"

namespace glim {

class Button;
class Text;

class FreeCoinsModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "FreeCoinsModal"; }

    void start() override;
    void update() override;
    void playDailyVideo();
    void onSkip();

    // Set with the scene.
    Button* watchVideoButton = nullptr;
    Button* skipButton = nullptr;
    // Says that the video is still loading or could not load; may be left out.
    Text* videoStatusText = nullptr;
    DateTime nextGiftTime;
};

} // namespace glim
