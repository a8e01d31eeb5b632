// The settings screen behind the info button: the volume in tenths within 0 and 1, the
// notifications switch that stops new ones being scheduled, and what the screen says.
#include <gtest/gtest.h>

#include <string>

#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/PlayerSettings.h"
#include "platform/Text.h"
#include "support/GameHarness.h"

namespace glim {
namespace {

using testing::GameHarness;

// Launches a whole game, opens the credits modal through its button and works the volume and
// notification controls by tapping them. Results are read both from the text on screen and from
// the engine's settings, so a label that drifts from the stored value makes a test fail. The text
// and button helpers add this prefix themselves, while each tap has to spell it out.
constexpr const char* kScreen = "modals/creditsModal/";

class SettingsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();
        game.tap("creditsButton");
        // Modals bind their buttons in the frame after they open, so without this one the taps
        // that follow could go unheard.
        game.frame();
        ASSERT_TRUE(game.object("modals/creditsModal").activeInHierarchy());
    }
    std::string text(const std::string& path) { return game.object(kScreen + path).getComponent<Text>()->text(); }
    bool pressable(const std::string& path) { return game.object(kScreen + path).getComponent<Button>()->interactable(); }
    PlayerSettings& settings() { return *game.engine().settings(); }

    GameHarness game;
};

TEST_F(SettingsScreen, TheVolumeGoesByTenthsAndStopsAtEachEnd) {
    EXPECT_EQ(text("volumeSlider/volumeText"), "100%");
    EXPECT_FALSE(pressable("volumeUpButton"));
    game.tap(std::string(kScreen) + "volumeDownButton");
    game.tap(std::string(kScreen) + "volumeDownButton");
    EXPECT_EQ(text("volumeSlider/volumeText"), "80%");
    EXPECT_FLOAT_EQ(settings().volume(), 0.8f);
    // Eight of these taps lead from 80% to 0%; the other four must leave it there.
    for (int i = 0; i < 12; ++i) game.tap(std::string(kScreen) + "volumeDownButton");
    EXPECT_EQ(text("volumeSlider/volumeText"), "0%");
    // Compared exactly, unlike 0.8 above: the lower end has to be a true zero, not what is left
    // over from subtracting tenths.
    EXPECT_EQ(settings().volume(), 0.0f);
    EXPECT_FALSE(pressable("volumeDownButton"));
    game.tap(std::string(kScreen) + "volumeUpButton");
    EXPECT_EQ(text("volumeSlider/volumeText"), "10%");
    EXPECT_EQ(text("statusText"), "");
}

TEST_F(SettingsScreen, NotificationsTurnedOffScheduleNothingNew) {
    EXPECT_EQ(text("notificationsButton/label"), "Notifications: On");
    game.tap(std::string(kScreen) + "notificationsButton");
    EXPECT_EQ(text("notificationsButton/label"), "Notifications: Off");
    EXPECT_FALSE(settings().notificationsOn());
    // Launching may already have scheduled some, so later counts are measured against this one.
    const auto before = game.notifications().pending().size();
    game.slotMachine().sendReminder(2);
    game.slotMachine().sendWheelNotification();
    EXPECT_EQ(game.notifications().pending().size(), before);

    game.tap(std::string(kScreen) + "notificationsButton");
    EXPECT_EQ(text("notificationsButton/label"), "Notifications: On");
    game.slotMachine().sendWheelNotification();
    EXPECT_EQ(game.notifications().pending().size(), before + 1);
}

} // namespace
} // namespace glim
