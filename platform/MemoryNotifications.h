#pragma once
// Notifications kept in memory: tests, the simulator, and the automation protocol's
// `notifications` listing. Nothing is ever delivered; a notification stays pending until it is
// cancelled. Ids start at 1 and grow by one per notification sent.
//
// Listing format, one line per pending notification in the order they were sent:
//   3 2026-01-01T01:00:00.000 channel_id {"title":"Full Mana","text":"...","smallIcon":"icon_0","largeIcon":"icon_1"}
// The id, the fire time in ISO 8601 ("Z" for a UTC time, no suffix for a local one), the
// channel id, then the texts as a compact JSON object; an icon that is not set is left out.
#include <cstdint>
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

    // Every notification ever sent, cancelled ones included, in sending order.
    [[nodiscard]] const std::vector<ScheduledNotification>& sent() const { return sent_; }
    // The ones not cancelled, in sending order.
    [[nodiscard]] std::vector<ScheduledNotification> pending() const;
    [[nodiscard]] const ScheduledNotification* find(std::int32_t id) const;
    [[nodiscard]] bool isPending(std::int32_t id) const;
    // Ids actually cancelled, in order; ignored cancels are not listed.
    [[nodiscard]] const std::vector<std::int32_t>& cancelled() const { return cancelled_; }

    // The listing described above.
    [[nodiscard]] std::vector<std::string> lines() const;
    // One line of it, for other services that list their schedule the same way.
    [[nodiscard]] static std::string line(const ScheduledNotification& scheduled);

private:
    std::vector<NotificationChannel> channels_;
    std::size_t registrations_ = 0;
    std::vector<ScheduledNotification> sent_;
    std::vector<std::int32_t> cancelled_;
    // By position in sent_: a simulated run cancels at every spin, so this must not be a search.
    std::vector<bool> isCancelled_;
    std::int32_t nextId_ = 1;
};

} // namespace glim
