// The `type` command: text typed into a field of the headless game as its keyboard would let it
// in, read back with `text`, and refused with a reason where there is no field to type into.
#include <gtest/gtest.h>

#include <string>

#include "automation/Automation.h"
#include "platform/FakeDeviceClock.h"
#include "session/GameSession.h"

namespace glim {
namespace {

TEST(TypeCommand, TypesIntoAFieldAndTheCheatPanelReadsIt) {
    GameServices services;
    services.deviceClock = std::make_unique<FakeDeviceClock>();
    GameSession session(std::move(services), MainScreenSettings{.cheatMode = true});
    Automation& automation = session.automation();
    session.engine().frame(0.0f);
    const auto one = [&](std::string_view line) { return automation.execute(line).lines.at(0); };
    const std::string field = "modals/cheatLayer/getCoinsInput";

    EXPECT_EQ(one("type " + field + " 5"), "error " + field + " is not active");
    ASSERT_EQ(one("tap cheatsButton"), "ok");
    ASSERT_EQ(one("advance 0.1"), "ok");
    // Only what a number field takes goes in; the label shows the caret while it is typed in.
    EXPECT_EQ(one("type " + field + " 1a2 -5"), "ok 125");
    EXPECT_EQ(one("text " + field), "ok 125");
    EXPECT_EQ(one("text " + field + "/text"), "ok 125|");
    EXPECT_EQ(one("key backspace"), "ok");
    EXPECT_EQ(one("type " + field + " 0"), "ok 120");
    const std::string coins = one("prefs get coins");
    EXPECT_EQ(one("tap modals/cheatLayer/getCoinsButton"), "ok");
    EXPECT_EQ(one("prefs get coins"), "ok int " + std::to_string(std::stoi(coins.substr(7)) + 120));
    EXPECT_EQ(one("text " + field + "/text"), "ok 120") << "the tap elsewhere ended the edit";

    for (const char* bad : {"type", "type modals/cheatLayer/getCoinsInput", "type nowhere 5", "type spinButton 5"})
        EXPECT_EQ(one(bad).rfind("error ", 0), 0u) << bad;
}

} // namespace
} // namespace glim
