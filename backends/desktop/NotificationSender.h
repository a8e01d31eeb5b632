#pragma once
// Shows one notification on the desktop now. DesktopNotifications decides when; a sender only
// delivers, so tests can stand in for the desktop.
#include <optional>
#include <string>

#include "common/Result.h"
#include "platform/Notifications.h"

namespace glim {

struct OutgoingNotification {
    std::string title;
    std::string text;
    std::optional<std::string> smallIcon;
    std::optional<std::string> largeIcon;
    // The importance of the channel it was sent on.
    NotificationImportance importance = NotificationImportance::Default;

    bool operator==(const OutgoingNotification&) const = default;
};

class NotificationSender {
public:
    virtual ~NotificationSender() = default;
    // Ok once the desktop has taken the notification; otherwise why not (no session bus, no
    // notification service, a refusal). Never throws.
    virtual Result<void> send(const OutgoingNotification& notification) = 0;
};

} // namespace glim
