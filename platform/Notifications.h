#pragma once
// The device's local notification service: the game registers a channel, schedules
// notifications on it and may cancel one by the id it got back. The service keeps the schedule
// itself, outside the game; the game remembers only the ids it needs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/DateTime.h"

namespace glim {

// On the service's own scale, gaps included.
enum class NotificationImportance : std::int32_t { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;

    bool operator==(const NotificationChannel&) const = default;
};

// Every option not listed keeps the service's default.
struct Notification {
    std::string title;
    std::string text;
    // No icon: the service shows its own default.
    std::optional<std::string> smallIcon;
    // A local device time, or a UTC time (the daily gift is timed on the game clock); the
    // service turns either into a moment on the device.
    DateTime fireTime;
    std::optional<std::string> largeIcon;

    bool operator==(const Notification&) const = default;
};

class Notifications {
public:
    virtual ~Notifications() = default;

    // Registering a channel again with the same values changes nothing.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification on a channel and returns its id: positive, and never given out
    // twice in a run, so -1 is free to mean "none" in the save.
    virtual std::int32_t sendNotification(const Notification& notification, std::string_view channelId) = 0;
    // An unknown or already cancelled id is ignored.
    virtual void cancelNotification(std::int32_t id) = 0;
};

} // namespace glim
