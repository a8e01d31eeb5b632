/*
 * Keeps scheduled notifications in memory and delivers none. Sending stores one under a new id
 * both in the pending map and in a bounded history; cancelling removes it from the map only, so
 * find can still return it while the history reaches back that far. The listing covers the pending
 * ones and borrows its JSON quoting from MemoryAnalytics.
 */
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
    ScheduledNotification scheduled{id, std::string(channelId), notification};
    // The history takes a copy first, because the map insertion below moves scheduled away.
    sent_.push_back(scheduled);
    // The 257th send drops id 1, leaving ids 2 to 257.
    if (sent_.size() > kHistory) sent_.pop_front();
    pending_.emplace(id, std::move(scheduled));
    return id;
}

void MemoryNotifications::cancelNotification(std::int32_t id) {
    // An unknown or already cancelled id erases nothing and leaves the count and the list alone.
    if (pending_.erase(id) == 0) return;
    ++cancelledCount_;
    cancelled_.push_back(id);
    if (cancelled_.size() > kHistory) cancelled_.pop_front();
}

const NotificationChannel* MemoryNotifications::channel(std::string_view id) const {
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == id; });
    // Points into the vector, so registering a new channel may invalidate it.
    return it != channels_.end() ? &*it : nullptr;
}

std::vector<ScheduledNotification> MemoryNotifications::pending() const {
    std::vector<ScheduledNotification> out;
    out.reserve(pending_.size());
    for (const auto& [id, s] : pending_) out.push_back(s);
    return out;
}

const ScheduledNotification* MemoryNotifications::find(std::int32_t id) const {
    // The map comes first because a pending notification can be older than the history.
    if (const auto it = pending_.find(id); it != pending_.end()) return &it->second;
    // The history holds consecutive ids, so an id is also its position there.
    if (sent_.empty() || id < sent_.front().id || id > sent_.back().id) return nullptr;
    // After 300 sends the history holds ids 45 to 300, so id 47 is at index 2. Every send appends
    // the next id and removal is only from the front, which keeps the ids free of gaps.
    return &sent_[static_cast<std::size_t>(id - sent_.front().id)];
}

std::vector<std::string> MemoryNotifications::lines() const {
    std::vector<std::string> out;
    // The map iterates by ascending id, which gives sending order.
    for (const auto& [id, s] : pending_) out.push_back(line(s));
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
