// The notifications that call the player back: the reminder series of the first launch, the
// daily gift timed on the game clock, and the mana-full prediction from the refill time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PackedDate.h"
#include "core/SlotMachine.h"
#include "rules/PrefKeys.h"
#include "support/GameHarness.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

using testing::GameHarness;

// Far from the June 2024 server time used below, so a fire time tells by itself which of the two
// clocks it was worked out from.
const DateTime kDevice = DateTime::fromDate(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Local);

class Notified : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the launch, because the launch schedules the reminders and counts their days
        // from this time.
        game.clock().setNow(kDevice);
        game.launch();
    }
    [[nodiscard]] std::vector<ScheduledNotification> pending() { return game.notifications().pending(); }

    GameHarness game;
};

TEST_F(Notified, TheFirstLaunchSchedulesEighteenRemindersOnTheirOwnChannels) {
    const auto all = pending();
    // A fatal check, since front() and back() of an empty list are undefined. The first reminder
    // falls on 3 March 2026 and the last on 1 March 2027, both at noon.
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all.front().channelId, "reminder2");
    EXPECT_EQ(all.front().notification.fireTime, kDevice.addDays(2));
    EXPECT_EQ(all.back().channelId, "reminder365");
    EXPECT_EQ(all.back().notification.fireTime, kDevice.addDays(365));
    EXPECT_EQ(all.back().notification.title, "Free coins and offerings");
    EXPECT_EQ(all.back().notification.text, "Available now in Glimmerhold! Click to play!");
    EXPECT_FALSE(all.back().notification.smallIcon.has_value());
    const NotificationChannel* channel = game.notifications().channel("reminder365");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->importance, NotificationImportance::High);
}

TEST_F(Notified, TheDailyGiftIsTimedOnTheGameClock) {
    TimeService::Instance()->applyServerTime(DateTime::fromUnixMilliseconds(1'718'000'000'000));
    // One day on from the game clock: 10 June 06:13:20 gives 11 June 06:13:20 UTC. A time taken
    // from the device would fall in March 2026.
    game.slotMachine().sendDailyNotification(0);
    const auto last = pending().back();
    EXPECT_EQ(last.channelId, "dailyNotification");
    EXPECT_EQ(last.notification.title, "Free daily gift in Glimmerhold!");
    EXPECT_EQ(last.notification.text, "You got a free daily coins on Glimmerhold! Click to get it");
    EXPECT_EQ(last.notification.fireTime, DateTime::fromDate(2024, 6, 11, 6, 13, 20, 0, DateTimeKind::Utc));
    EXPECT_EQ(last.notification.fireTime.kind(), DateTimeKind::Utc);
}

TEST_F(Notified, ManaFullIsPredictedFromTheNextRefill) {
    struct Case {
        int mana;
        TimeSpan expected;  // after the device's time
    };
    // Next refill in 20:15; 30 missing is three whole refills, 35 leaves a part refill.
    const Case cases[] = {{70, TimeSpan::fromParts(0, 3, 0, 15)}, {65, TimeSpan::fromParts(0, 3, 20, 15)}};
    const DateTime clock = DateTime::fromUnixMilliseconds(1'718'000'000'000);
    TimeService::Instance()->applyServerTime(clock);
    // The refill stamp is relative to the game clock, but the prediction is checked against the
    // device's: noon plus the expected span, so 15:00:15 and 15:20:15.
    game.prefs().setString(PrefKeys::lastTimeGotExtraMana,
                           formatPackedDate(clock - TimeSpan::fromParts(0, 0, 39, 45), game.clock()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mana);
        game.prefs().setInt(PrefKeys::spins, c.mana);
        // Both cases run in one game, so the second call has to schedule a notification of its
        // own, and the stored id has to move on to it.
        game.slotMachine().sendSpinFullNotification();
        const auto last = pending().back();
        EXPECT_EQ(last.notification.title, "Full Mana");
        EXPECT_EQ(last.notification.smallIcon, "icon_0");
        EXPECT_EQ(last.notification.fireTime, kDevice + c.expected);
        // The id in the prefs must be that of the newest notification, not of the one sent for the
        // case before.
        EXPECT_EQ(game.prefs().getInt(PrefKeys::lastSpinFullNotificationSentId), last.id);
    }
}

} // namespace
} // namespace glim
