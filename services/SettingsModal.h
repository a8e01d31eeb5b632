#pragma once
// The settings screen behind the info button: the sound's volume in steps of a tenth, the
// notifications switch, and the credits. Each change applies at once and is saved through the
// player's settings; a change that could not be saved says so on the screen and still applies.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class Slider;
class Text;
class AudioSource;

class SettingsModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "SettingsModal"; }

    static constexpr float kVolumeStep = 0.1f;

    void start() override;
    // Shows the settings as they are now.
    void refresh();
    // Up or down by steps of kVolumeStep, within 0 to 1; the button's sound plays at the new level.
    void changeVolume(int steps);
    void toggleNotifications();

    // ---- Set with the scene ------------------------------------------------------------------
    Slider* volumeSlider = nullptr;
    Text* volumeText = nullptr;
    Button* volumeDownButton = nullptr;
    Button* volumeUpButton = nullptr;
    Button* notificationsButton = nullptr;
    Text* notificationsText = nullptr;
    // Empty unless the last change could not be saved.
    Text* statusText = nullptr;
    AudioSource* preview = nullptr;

private:
    void said(const std::string& failure);
};

} // namespace glim
