#pragma once
// What the player can change on the settings screen: the sound's volume and whether the game
// shows notifications. The desktop program keeps them in its settings file and writes it on every
// change; headless runs and tests keep them in memory.
#include "common/Result.h"

namespace glim {

class PlayerSettings {
public:
    virtual ~PlayerSettings() = default;
    // 0 to 1; every sound's own volume is scaled by it.
    [[nodiscard]] virtual float volume() const = 0;
    [[nodiscard]] virtual bool notificationsOn() const = 0;
    // Each keeps the value for this run and saves it; a failure says why it was not saved (the
    // run keeps the value all the same).
    virtual Result<void> setVolume(float volume) = 0;
    virtual Result<void> setNotificationsOn(bool on) = 0;
};

class MemoryPlayerSettings : public PlayerSettings {
public:
    [[nodiscard]] float volume() const override { return volume_; }
    [[nodiscard]] bool notificationsOn() const override { return notificationsOn_; }
    Result<void> setVolume(float volume) override;
    Result<void> setNotificationsOn(bool on) override {
        notificationsOn_ = on;
        return {};
    }

private:
    float volume_ = 1.0f;
    bool notificationsOn_ = true;
};

} // namespace glim
