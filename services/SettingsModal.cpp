/*
 * Turns button presses into changes on the engine's PlayerSettings and redraws the screen from
 * that object. Every change follows the same order: set the value, report the outcome through
 * said, then refresh. The screen keeps no copy of the settings, so refresh always shows what the
 * object holds.
 */
#include "services/SettingsModal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace glim {

void SettingsModal::start() {
    if (volumeDownButton) volumeDownButton->onClick.addListener([this] { changeVolume(-1); });
    if (volumeUpButton) volumeUpButton->onClick.addListener([this] { changeVolume(1); });
    if (notificationsButton) notificationsButton->onClick.addListener([this] { toggleNotifications(); });
    refresh();
}

void SettingsModal::refresh() {
    const PlayerSettings* settings = engine().settings();
    // Without a settings object the screen shows full volume and notifications on, and the change
    // methods return without doing anything.
    const float volume = settings ? settings->volume() : 1.0f;
    const bool on = settings ? settings->notificationsOn() : true;
    if (volumeSlider) volumeSlider->setValue(volume);
    // Rounded rather than cut off, since a float such as 0.7 is not exact and its percentage could
    // otherwise read one too low.
    if (volumeText) volumeText->setText(std::to_string(std::lround(volume * 100.0f)) + "%");
    if (notificationsText) notificationsText->setText(on ? "Notifications: On" : "Notifications: Off");
    if (volumeDownButton) volumeDownButton->setInteractable(volume > 0.0f);
    if (volumeUpButton) volumeUpButton->setInteractable(volume < 1.0f);
}

void SettingsModal::changeVolume(int steps) {
    PlayerSettings* settings = engine().settings();
    if (!settings) return;
    // Counted in whole steps, so ten presses down from full reach exactly 0.
    const float tenths = std::round(settings->volume() / kVolumeStep) + static_cast<float>(steps);
    // A volume of 0.73 rounds to 7 tenths, so one step up gives 8 and saves 0.8. From full, 10
    // plus 1 is clamped back to 10.
    const Result<void> saved = settings->setVolume(std::clamp(tenths, 0.0f, 1.0f / kVolumeStep) * kVolumeStep);
    // Success passes an empty string, which clears the message left by an earlier failed save.
    said(saved ? std::string() : saved.error());
    refresh();
    if (preview) preview->play();
}

void SettingsModal::toggleNotifications() {
    PlayerSettings* settings = engine().settings();
    if (!settings) return;
    const Result<void> saved = settings->setNotificationsOn(!settings->notificationsOn());
    said(saved ? std::string() : saved.error());
    refresh();
}

void SettingsModal::said(const std::string& failure) {
    if (!failure.empty()) Log::warning("settings", "not saved: " + failure);
    if (statusText) statusText->setText(failure.empty() ? std::string() : "Not saved: " + failure);
}

} // namespace glim
