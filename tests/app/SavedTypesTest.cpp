// What the game writes has the type the save checks keys against: a key written under another
// type would be converted, or its whole save kept aside, at the next launch.
#include <gtest/gtest.h>

#include <string>

#include "automation/Automation.h"
#include "platform/FakeDeviceClock.h"
#include "rules/PrefTypes.h"
#include "session/GameSession.h"

namespace glim {
namespace {

TEST(SavedTypes, EveryKeyTheGameWritesHasItsTableType) {
    GameServices services;
    services.deviceClock = std::make_unique<FakeDeviceClock>();
    MainScreenSettings settings;
    settings.cheatMode = true;
    // An interstitial would hold autoplay until closed.
    settings.noAds = true;
    GameSession session(std::move(services), settings, 7);
    Automation automation(session.engine());
    session.engine().frame(0.0f);
    // Autoplay until the mana runs out, so coin, mana and crypto wins and their counts are written.
    for (const char* line : {"press spinButton", "advance 1", "release spinButton", "advance 600"})
        ASSERT_EQ(automation.execute(line).lines, std::vector<std::string>{"ok"}) << line;

    int typed = 0;
    for (const auto& key : session.prefs().keys()) {
        const auto type = PrefTypes::of(key);
        if (!type) continue;
        ++typed;
        const auto value = session.prefs().find(key);
        ASSERT_TRUE(value);
        EXPECT_EQ(std::holds_alternative<std::int32_t>(*value), *type == PrefType::Int) << key;
    }
    EXPECT_GT(session.prefs().getInt("numberOfSpins"), 10);
    EXPECT_GT(typed, 20);
}

} // namespace
} // namespace glim
