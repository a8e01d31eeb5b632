#pragma once
// Notifications kept in memory: tests, the simulator, and the automation protocol's
// `notifications` listing. Nothing is ever delivered; a notification stays pending until it is
// cancelled. Ids start at 1 and grow by one per notification sent. Every spin replaces the
// mana-full notification, so only the pending ones and a short history of recent ones are kept:
// memory stays flat over any number of spins.
//
// Listing format, one line per pending notification in the order they were sent:
//   3 2026-01-01T01:00:00.000 channel_id {"title":"Full Mana","text":"...","smallIcon":"icon_0","largeIcon":"icon_1"}
// The id, the fire time in ISO 8601 ("Z" for a UTC time, no suffix for a local one), the
// channel id, then the texts as a compact JSON object; an icon that is not set is left out.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Notifications.h"

namespace glim {

struct ScheduledNotification {
    std::int32_t id = 0;
    std::string channelId;
    Notification notification;
};

class MemoryNotifications final : public Notifications {
public:
    void registerChannel(const NotificationChannel& channel) override;
    std::int32_t sendNotification(const Notification& notification, std::string_view channelId) override;
    void cancelNotification(std::int32_t id) override;

    // Each channel once, in the order first registered, with its latest values.
    [[nodiscard]] const std::vector<NotificationChannel>& channels() const { return channels_; }
    [[nodiscard]] const NotificationChannel* channel(std::string_view id) const;
    // How many times registerChannel was called, repeats included.
    [[nodiscard]] std::size_t registrationCount() const { return registrations_; }

    // How many of the most recent notifications sent, and of the ids cancelled, are remembered.
    static constexpr std::size_t kHistory = 256;

    // The last kHistory notifications sent, cancelled ones included, in sending order.
    [[nodiscard]] const std::deque<ScheduledNotification>& sent() const { return sent_; }
    [[nodiscard]] std::size_t sentCount() const { return static_cast<std::size_t>(nextId_ - 1); }
    // The ones not cancelled, in sending order.
    [[nodiscard]] std::vector<ScheduledNotification> pending() const;
    // A pending notification, or one among the recent history; nullptr for any other id.
    [[nodiscard]] const ScheduledNotification* find(std::int32_t id) const;
    [[nodiscard]] bool isPending(std::int32_t id) const { return pending_.contains(id); }
    // The last kHistory ids actually cancelled, in order; ignored cancels are not listed.
    [[nodiscard]] const std::deque<std::int32_t>& cancelled() const { return cancelled_; }
    [[nodiscard]] std::size_t cancelledCount() const { return cancelledCount_; }
    // Notifications and ids held in memory, all lists together: bounded by the pending ones plus
    // twice kHistory.
    [[nodiscard]] std::size_t keptItems() const { return pending_.size() + sent_.size() + cancelled_.size(); }

    // The listing described above.
    [[nodiscard]] std::vector<std::string> lines() const;
    // One line of it, for other services that list their schedule the same way.
    [[nodiscard]] static std::string line(const ScheduledNotification& scheduled);

private:
    std::vector<NotificationChannel> channels_;
    std::size_t registrations_ = 0;
    // By id, which is also sending order; a simulated run cancels at every spin, so finding one
    // must not be a search.
    std::map<std::int32_t, ScheduledNotification> pending_;
    std::deque<ScheduledNotification> sent_;
    std::deque<std::int32_t> cancelled_;
    std::size_t cancelledCount_ = 0;
    std::int32_t nextId_ = 1;
};

} // namespace glim
