// The key command: keys as the keyboard sends them, and their errors.
#include <gtest/gtest.h>

#include <string>

#include "automation/Automation.h"
#include "platform/FakeDeviceClock.h"
#include "session/GameSession.h"

namespace glim {
namespace {

GameServices services() {
    GameServices s;
    s.deviceClock = std::make_unique<FakeDeviceClock>();
    return s;
}

TEST(KeyCommand, KeysPressHoldAndReleaseAndBadOnesAreRefused) {
    GameSession session(services(), MainScreenSettings{});
    Automation& automation = session.automation();
    session.engine().frame(0.0f);
    const auto one = [&](std::string_view line) { return automation.execute(line).lines.at(0); };

    EXPECT_EQ(one("key space"), "ok");
    EXPECT_EQ(one("advance 3"), "ok");
    EXPECT_EQ(one("prefs get numberOfSpins"), "ok int 1");
    // Held past the button's hold time: autoplay, until the next press.
    EXPECT_EQ(one("key space down"), "ok");
    EXPECT_EQ(one("advance 0.7"), "ok");
    EXPECT_EQ(one("key space up"), "ok");
    EXPECT_EQ(one("get spinButton state"), "ok LongPress");
    EXPECT_EQ(one("key space"), "ok");
    EXPECT_EQ(one("get spinButton state"), "ok Release");

    for (const char* bad : {"key", "key return", "key space sideways", "key space down now"})
        EXPECT_EQ(one(bad).rfind("error usage: key", 0), 0u) << bad;
}

} // namespace
} // namespace glim
