/*
 * Passes notification calls to the real service and writes down the id that sending returns.
 */
#pragma once
// The notification service, the id it gave each scheduled notification written down.
#include <memory>

#include "platform/Notifications.h"
#include "replay/SessionRecorder.h"

namespace glim::replay {

class RecordingNotifications final : public Notifications {
public:
    RecordingNotifications(std::unique_ptr<Notifications> inner, SessionRecorder& recorder)
        : inner_(std::move(inner)), recorder_(recorder) {}

    void registerChannel(const NotificationChannel& channel) override { inner_->registerChannel(channel); }
    std::int32_t sendNotification(const Notification& notification, std::string_view channelId) override {
        const std::int32_t id = inner_->sendNotification(notification, channelId);
        // The id exists only once the service has answered, so the call comes first. The name here
        // has to stay equal to kNotifications, which ReplayFeed looks up in a line.
        recorder_.answer("notify", id);
        return id;
    }
    void cancelNotification(std::int32_t id) override { inner_->cancelNotification(id); }

private:
    std::unique_ptr<Notifications> inner_;
    SessionRecorder& recorder_;
};

} // namespace glim::replay
