#pragma once
// Notifications that keep no history, only the next id: a long simulated run schedules one a
// spin and thousands of reminders, and nothing reads them back.
#include <cstdint>
#include <string_view>

#include "platform/Notifications.h"

namespace glim::sim {

class CountingNotifications final : public Notifications {
public:
    void registerChannel(const NotificationChannel&) override {}
    std::int32_t sendNotification(const Notification&, std::string_view) override { return ++lastId_; }
    void cancelNotification(std::int32_t) override {}

private:
    std::int32_t lastId_ = 0;
};

} // namespace glim::sim
