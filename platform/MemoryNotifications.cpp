#include "platform/MemoryNotifications.h"

#include <algorithm>

#include "platform/MemoryAnalytics.h"

namespace glim {

void MemoryNotifications::registerChannel(const NotificationChannel& channel) {
    ++registrations_;
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
    // A channel registered again takes the new values, as the devices' services do.
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
}

std::int32_t MemoryNotifications::sendNotification(const Notification& notification, std::string_view channelId) {
    const std::int32_t id = nextId_++;
    sent_.push_back({id, std::string(channelId), notification});
    isCancelled_.push_back(false);
    return id;
}

void MemoryNotifications::cancelNotification(std::int32_t id) {
    if (!isPending(id)) return;
    isCancelled_[static_cast<std::size_t>(id - 1)] = true;
    cancelled_.push_back(id);
}

const NotificationChannel* MemoryNotifications::channel(std::string_view id) const {
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == id; });
    return it != channels_.end() ? &*it : nullptr;
}

std::vector<ScheduledNotification> MemoryNotifications::pending() const {
    std::vector<ScheduledNotification> out;
    for (const ScheduledNotification& s : sent_)
        if (isPending(s.id)) out.push_back(s);
    return out;
}

const ScheduledNotification* MemoryNotifications::find(std::int32_t id) const {
    // Ids are handed out in order from 1, so an id is also its position.
    if (id < 1 || static_cast<std::size_t>(id) > sent_.size()) return nullptr;
    return &sent_[static_cast<std::size_t>(id - 1)];
}

bool MemoryNotifications::isPending(std::int32_t id) const {
    return find(id) != nullptr && !isCancelled_[static_cast<std::size_t>(id - 1)];
}

std::vector<std::string> MemoryNotifications::lines() const {
    std::vector<std::string> out;
    for (const ScheduledNotification& s : pending()) out.push_back(line(s));
    return out;
}

std::string MemoryNotifications::line(const ScheduledNotification& scheduled) {
    const Notification& n = scheduled.notification;
    std::string out = std::to_string(scheduled.id) + ' ' + n.fireTime.toIso8601() + ' ' + scheduled.channelId;
    out += " {\"title\":" + MemoryAnalytics::quote(n.title) + ",\"text\":" + MemoryAnalytics::quote(n.text);
    if (n.smallIcon) out += ",\"smallIcon\":" + MemoryAnalytics::quote(*n.smallIcon);
    if (n.largeIcon) out += ",\"largeIcon\":" + MemoryAnalytics::quote(*n.largeIcon);
    out += '}';
    return out;
}

} // namespace glim
