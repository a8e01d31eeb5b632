/*
 * Keeps the volume and the notifications switch in memory and writes each change to the settings
 * file. Memory is set first, so a failed write returns its error while the new value still holds
 * for this run.
 */
#include "app/FilePlayerSettings.h"

#include <cmath>
#include <string>

#include "app/SettingsWriter.h"

namespace glim {

FilePlayerSettings::FilePlayerSettings(std::filesystem::path file, float volume, bool notificationsOn,
                                       std::function<void(bool)> onNotifications)
    : file_(std::move(file)), onNotifications_(std::move(onNotifications)) {
    (void)memory_.setVolume(volume);
    (void)memory_.setNotificationsOn(notificationsOn);
}

Result<void> FilePlayerSettings::setVolume(float volume) {
    (void)memory_.setVolume(volume);
    // In hundredths, as a person would write it: 0.8, 0.35, 1.
    const long hundredths = std::lround(static_cast<double>(memory_.volume()) * 100.0);
    // 0.8 gives 80 and so "0.8", 0.35 gives "0.35", and 0.05 gives 5 and so "0.05".
    std::string text = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
        text += "." + std::to_string(hundredths % 100 / 10);
        if (hundredths % 10 != 0) text += std::to_string(hundredths % 10);
    }
    return writeSetting(file_, "volume", text);
}

Result<void> FilePlayerSettings::setNotificationsOn(bool on) {
    (void)memory_.setNotificationsOn(on);
    // Called before the write, so the switch takes effect even when the file cannot be written.
    if (onNotifications_) onNotifications_(on);
    return writeSetting(file_, "notifications", on ? "true" : "false");
}

} // namespace glim
