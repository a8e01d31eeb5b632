#pragma once
// The full-screen panel of one house ad. It counts in frame time, not play time, since it holds
// play time while it is up; its close button ends it, and Escape does the same once the close
// button is there.
#include <array>
#include <functional>
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class Image;
class Slider;
class Text;

class HouseAdPanel : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "HouseAdPanel"; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Rewarded: the countdown must end before the reward is earned. Otherwise an interstitial,
    // whose close button waits for closeAfterSeconds.
    bool rewarded = false;
    float closeAfterSeconds = 3.0f;
    float videoSeconds = 5.0f;
    Button* closeButton = nullptr;
    Text* countdownText = nullptr;
    // The video (rewarded only): three reels of the game's symbols that spin and stop one by one
    // on a row of rockets, a coin that turns, and a bar that fills to the reward.
    std::array<Image*, 3> reels{};
    SceneObject* coin = nullptr;
    Slider* progress = nullptr;

    // Raised once when the countdown ends (rewarded only).
    std::function<void()> onEarned;
    // Raised once when the player closes the panel, before it is destroyed.
    std::function<void()> onClosed;

    // The player closes the ad; nothing happens while the close button is not there yet.
    void closeByPlayer();

private:
    void release();
    void playVideo();
    float elapsed_ = 0.0f;
    bool earned_ = false;
    bool closed_ = false;
    bool holding_ = false;
};

} // namespace glim
