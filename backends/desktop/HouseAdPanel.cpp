#include "backends/desktop/HouseAdPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace glim {

namespace {

// How often the countdown label is refreshed while the game sleeps between frames; the video's
// frames come faster.
constexpr double kRefreshSeconds = 0.1;
constexpr double kVideoFrameSeconds = 1.0 / 30.0;
constexpr int kSymbols = 7;
// Symbols shown a second while a reel spins.
constexpr float kSpinRate = 14.0f;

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
        playVideo();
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
    engine().requestWakeAt(engine().time() + (rewarded && !earned_ ? kVideoFrameSeconds : kRefreshSeconds));
}

void HouseAdPanel::playVideo() {
    const float length = std::max(videoSeconds, 0.5f);
    const float t = std::min(elapsed_, length);
    for (std::size_t i = 0; i < reels.size(); ++i) {
        Image* reel = reels[i];
        if (!reel) continue;
        // The reels stop at 40 %, 60 % and 80 % of the video, the last one just before the reward.
        const float stopAt = length * (0.4f + 0.2f * static_cast<float>(i));
        int symbol = kSymbols;  // the rocket, the game's top symbol
        float scale = 1.0f;
        if (t < stopAt) {
            symbol = 1 + (static_cast<int>(t * kSpinRate) + 3 * static_cast<int>(i)) % kSymbols;
            // A reel in motion runs a little narrow, as if blurred.
            scale = 0.92f;
        } else {
            // Lands with a small bounce that settles in a third of a second.
            const float since = t - stopAt;
            scale = 1.0f + 0.18f * std::exp(-since * 9.0f) * std::cos(since * 24.0f);
        }
        const std::string id = "reel/symbol" + std::to_string(symbol);
        if (reel->sprite().id != id) reel->setSprite(Sprite{id, 260.0f, 260.0f});
        reel->object().setLocalScale({scale, scale, 1.0f});
    }
    if (coin) coin->setLocalEulerAngles({0.0f, 0.0f, -t * 240.0f});
    if (progress) progress->setValue(t / length);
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
