#include "backends/desktop/HouseAdPanel.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

namespace {

// How often the countdown label is refreshed while the game sleeps between frames.
constexpr double kRefreshSeconds = 0.1;

std::string wholeSecondsLeft(float seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds))));
}

} // namespace

void HouseAdPanel::awake() {
    engine().holdPlayTime();
    holding_ = true;
}

void HouseAdPanel::start() {
    if (closeButton) closeButton->onClick.addListener([this] { closeByPlayer(); });
    update();
}

void HouseAdPanel::update() {
    if (closed_) return;
    elapsed_ += engine().unscaledDeltaTime();
    if (rewarded) {
        if (!earned_ && elapsed_ >= videoSeconds) {
            earned_ = true;
            if (onEarned) onEarned();
        }
        if (countdownText)
            countdownText->setText(earned_ ? "Reward earned! Close the video to collect it."
                                           : "Reward in " + wholeSecondsLeft(videoSeconds - elapsed_) + " s");
    } else {
        const bool closable = elapsed_ >= closeAfterSeconds;
        if (closeButton && closable && !closeButton->object().activeSelf()) closeButton->object().setActive(true);
        if (countdownText)
            countdownText->setText(closable ? "" : "You can close this in " +
                                                       wholeSecondsLeft(closeAfterSeconds - elapsed_) + " s");
    }
    // Play time stands still, so ask again each time: the window sleeps otherwise.
    engine().requestWakeAt(engine().time() + kRefreshSeconds);
}

void HouseAdPanel::closeByPlayer() {
    if (closed_) return;
    if (closeButton && !closeButton->object().activeSelf()) return;
    closed_ = true;
    release();
    object().setActive(false);
    if (onClosed) onClosed();
    object().destroy();
}

void HouseAdPanel::onDestroy() { release(); }

void HouseAdPanel::release() {
    if (!holding_) return;
    holding_ = false;
    engine().releasePlayTime();
}

} // namespace glim
