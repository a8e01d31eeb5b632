#pragma once
// The settings screen's values, kept in the settings file: each change is written at once.
#include <filesystem>
#include <functional>

#include "platform/PlayerSettings.h"

namespace glim {

class FilePlayerSettings final : public PlayerSettings {
public:
    // Starts from what the program runs with (the command line over the file); onNotifications
    // hears every change of the notifications switch.
    FilePlayerSettings(std::filesystem::path file, float volume, bool notificationsOn,
                       std::function<void(bool)> onNotifications = {});

    [[nodiscard]] float volume() const override { return memory_.volume(); }
    [[nodiscard]] bool notificationsOn() const override { return memory_.notificationsOn(); }
    Result<void> setVolume(float volume) override;
    Result<void> setNotificationsOn(bool on) override;

private:
    std::filesystem::path file_;
    MemoryPlayerSettings memory_;
    std::function<void(bool)> onNotifications_;
};

} // namespace glim
