/*
 * Runs the win banner as a small state machine driven by update(). UpdateData picks the stars and
 * shows the banner, then countUpTo starts the count and books the delayed Hide. Hide only starts
 * the closing clip; update() deactivates the object afterwards.
 */
#include "widgets/WinModal.h"

#include <algorithm>

#include "common/Format.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

void WinModal::start() {
    if (dismissButton) dismissButton->onClick.addListener([this] { Hide(); });
}

void WinModal::update() {
    if (countFrom_ >= 0.0) {
        const double t = std::clamp((engine().time() - countFrom_) / static_cast<double>(kCountSeconds), 0.0, 1.0);
        // Fast at first, slowing into the final figure.
        const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
        // Halfway through, eased is 0.875, so 1000 coins read 875. The last step uses amount_
        // itself, so the final figure is exact.
        showCount(t >= 1.0 ? amount_ : static_cast<std::int32_t>(static_cast<double>(amount_) * eased));
        if (t >= 1.0) countFrom_ = -1.0;
        else engine().requestWakeAt(engine().time() + 1.0 / 60.0);
    }
    if (!isHidden) return;
    const Animator* clip = animator();
    // Without an animator there is no clip to wait for, so the object goes inactive at once.
    if (!clip || !clip->isPlaying()) object().setActive(false);
}

Animator* WinModal::animator() { return animator_.of(&object()); }

int WinModal::starsFor(float timesWon) {
    // Written as a negation so that NaN also gives no stars.
    if (!(timesWon >= 2.0f)) return 0;
    if (timesWon <= 6.0f) return 2;
    if (timesWon <= 11.0f) return 3;
    if (timesWon <= 140.0f) return 4;
    return 5;
}

float WinModal::timesWonFor(std::int32_t coins, std::int32_t bet) {
    if (bet <= 0 || coins <= 0) return 0.0f;
    // With a bet of 10, 300 coins give 300 / 150 = 2.0, the lowest multiple that earns stars.
    return static_cast<float>(coins) / (static_cast<float>(bet) * kBetsPerStep);
}

void WinModal::UpdateData(float timesWon) {
    const int stars = starsFor(timesWon);
    if (stars == 0) return;
    SceneObject* const groups[] = {twoStars, threeStars, fourStars, fiveStars};
    // The groups start at two stars, so four stars pick index 2, fourStars.
    const int shown = stars - 2;
    for (int i = 0; i < 4; ++i)
        if (groups[i]) groups[i]->setActive(i == shown);
    Show();
}

void WinModal::Show() {
    isHidden = false;
    object().setActive(true);
    if (Animator* clip = animator()) clip->play("Show");
}

void WinModal::Hide() {
    // Done before the hidden check, so a leftover timer cannot close a later banner early.
    cancelInvoke("Hide");
    countFrom_ = -1.0;
    if (isHidden) return;
    if (Animator* clip = animator()) clip->play("Hide");
    isHidden = true;
}

void WinModal::countUpTo(std::int32_t amount, float holdSeconds) {
    if (isHidden) return;
    amount_ = amount;
    countFrom_ = engine().time();
    showCount(0);
    invoke("Hide", kCountSeconds + holdSeconds, [this] { Hide(); });
}

void WinModal::showCount(std::int32_t value) {
    GroupedText room;
    if (amountText) amountText->setText(writeGrouped(value, room));
}

} // namespace glim
