// The in-memory notification service: ids, cancelling, channels and the pending listing.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/MemoryNotifications.h"

namespace glim {
namespace {

// Has both icons set, the counterpart to freeMana, so the listing can be checked with the optional
// fields present.
Notification fullMana(DateTime fireTime) {
    return {"Full Mana", "Your mana bar is full. Play and earn more coin!", "icon_0", fireTime, "icon_1"};
}

// Leaves both icons empty, which the service must accept.
Notification freeMana(DateTime fireTime) {
    return {"Free mana in Glimmerhold!", "You got a free mana on Glimmerhold! Click to get it", std::nullopt, fireTime,
            std::nullopt};
}

// A local time, listed without the trailing Z that a UTC time gets.
const DateTime kLocal = DateTime::fromDate(2026, 1, 1, 1, 0, 0, 0, DateTimeKind::Local);

TEST(MemoryNotifications, IdsArePositiveIncreasingAndNeverReused) {
    MemoryNotifications service;
    Notifications& notifications = service;
    const std::int32_t first = notifications.sendNotification(freeMana(kLocal), "channel_id");
    const std::int32_t second = notifications.sendNotification(fullMana(kLocal), "channel_id");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Cancels the highest id on purpose. Numbering from the highest pending one would hand out 2
    // again; the next id must be 3.
    notifications.cancelNotification(second);
    EXPECT_EQ(notifications.sendNotification(fullMana(kLocal), "channel_id"), 3);
}

TEST(MemoryNotifications, CancelRemovesOnlyThatPendingNotification) {
    MemoryNotifications service;
    const std::int32_t gift = service.sendNotification(freeMana(kLocal), "channel_id");
    const std::int32_t full = service.sendNotification(fullMana(kLocal), "channel_id");

    // Cancels the later of the two, so the one that stays must keep its id and its place in the
    // list.
    service.cancelNotification(full);
    ASSERT_EQ(service.pending().size(), 1u);
    EXPECT_EQ(service.pending()[0].id, gift);
    EXPECT_TRUE(service.isPending(gift));
    EXPECT_FALSE(service.isPending(full));
    // Still known as sent, with what it was.
    ASSERT_NE(service.find(full), nullptr);
    EXPECT_EQ(service.find(full)->notification, fullMana(kLocal));

    // A repeated cancel, an unknown id and the save's "none" change nothing.
    for (const std::int32_t id : {full, 0, -1, 99}) service.cancelNotification(id);
    // The cancelled list holds the id once: the repeated cancel and the unknown ids are not
    // recorded. Both notifications still count as sent.
    EXPECT_EQ(service.cancelled(), (std::deque<std::int32_t>{full}));
    EXPECT_EQ(service.pending().size(), 1u);
    EXPECT_EQ(service.sent().size(), 2u);
}

TEST(MemoryNotifications, ReplacingTheManaFullNotificationEverySpinLeavesOnePending) {
    MemoryNotifications service;
    std::int32_t last = -1;
    for (int spin = 0; spin < 5; ++spin) {
        // -1 means that none was sent yet. Cancelling before sending keeps at most one pending
        // through the whole loop.
        if (last != -1) service.cancelNotification(last);
        last = service.sendNotification(fullMana(kLocal), "channel_id");
    }
    ASSERT_EQ(service.pending().size(), 1u);
    EXPECT_EQ(service.pending()[0].id, last);
}

// A week of autoplay replaces the mana-full notification some 190,000 times.
TEST(MemoryNotifications, WhatIsKeptStaysBoundedOverManyReplacements) {
    MemoryNotifications service;
    // Sent first and not cancelled, so it becomes the oldest entry, with 100,000 newer ones after
    // it.
    const std::int32_t daily = service.sendNotification(freeMana(kLocal), "dailyNotification");
    std::int32_t last = -1;
    for (int spin = 0; spin < 100000; ++spin) {
        if (last != -1) service.cancelNotification(last);
        last = service.sendNotification(fullMana(kLocal), "channel_id");
    }
    // The bound leaves room for the 2 pending notifications and twice the history length, however
    // many were sent.
    EXPECT_LE(service.keptItems(), 2 + 2 * MemoryNotifications::kHistory);
    // The counters keep running when entries are forgotten: 1 daily plus 100,000 spins were sent,
    // and each spin but the first cancelled one, which gives 99,999.
    EXPECT_EQ(service.sentCount(), 100001u);
    EXPECT_EQ(service.cancelledCount(), 99999u);
    // The old pending one is still there, and the history ends with the latest.
    EXPECT_TRUE(service.isPending(daily));
    ASSERT_NE(service.find(daily), nullptr);
    EXPECT_EQ(service.find(daily)->channelId, "dailyNotification");
    EXPECT_EQ(service.sent().back().id, last);
    // Cancelled in the last spin, so it is still within the history, unlike id 2 from the first
    // spin.
    EXPECT_EQ(service.find(last - 1)->id, last - 1);
    EXPECT_EQ(service.find(2), nullptr);  // cancelled long ago, forgotten
    EXPECT_EQ(service.lines().size(), 2u);
}

TEST(MemoryNotifications, ChannelsAreKeptOncePerIdWithTheirLatestValues) {
    MemoryNotifications service;
    const NotificationChannel channel{"channel_id", "Default Channel", "Generic notifications",
                                      NotificationImportance::High};
    service.registerChannel(channel);
    service.registerChannel(channel);
    service.registerChannel({"reminder2", "Default Channel", "Generic notifications", NotificationImportance::High});
    // Counts calls, the repeated one included, while the channel list below grows by distinct id.
    EXPECT_EQ(service.registrationCount(), 3u);
    ASSERT_EQ(service.channels().size(), 2u);
    EXPECT_EQ(service.channels()[0], channel);
    // Pins the number behind the enumerator, so a reordering of the enum shows up here.
    EXPECT_EQ(static_cast<int>(service.channel("channel_id")->importance), 4);

    // The same id with other values replaces the entry and does not add a third.
    service.registerChannel({"channel_id", "Renamed", "Other", NotificationImportance::Low});
    ASSERT_EQ(service.channels().size(), 2u);
    EXPECT_EQ(service.channel("channel_id")->name, "Renamed");
    EXPECT_EQ(service.channel("wheel_id"), nullptr);
}

TEST(MemoryNotifications, ListingShowsPendingOnesInSendingOrder) {
    MemoryNotifications service;
    const DateTime utc = DateTime::fromDate(2024, 6, 11, 6, 13, 20, 0, DateTimeKind::Utc);
    service.sendNotification(fullMana(kLocal), "channel_id");
    const std::int32_t cancelled = service.sendNotification(freeMana(kLocal), "channel_id");
    // No icons, a quote and a line break: the listing must leave out the missing fields and escape
    // the rest so that the entry stays on one line.
    service.sendNotification({"Say \"hi\"", "line\nbreak", std::nullopt, utc, std::nullopt}, "dailyNotification");
    service.cancelNotification(cancelled);

    // A line holds id, fire time, channel and the content as JSON. Id 2 was cancelled and leaves a
    // gap; the others are not renumbered.
    EXPECT_EQ(service.lines(),
              (std::vector<std::string>{
                  R"(1 2026-01-01T01:00:00.000 channel_id {"title":"Full Mana","text":"Your mana bar is full. Play and earn more coin!","smallIcon":"icon_0","largeIcon":"icon_1"})",
                  R"(3 2024-06-11T06:13:20.000Z dailyNotification {"title":"Say \"hi\"","text":"line\nbreak"})",
              }));
}

} // namespace
} // namespace glim
