#pragma once
// The notification service of a replay: each scheduled notification gets the recorded id.
// Nothing is shown. After the replay's end ids go on past the largest seen.
#include <algorithm>

#include "platform/Notifications.h"
#include "replay/ReplayFeed.h"
#include "replay/ReplayFormat.h"

namespace glim::replay {

class ReplayingNotifications final : public Notifications {
public:
    explicit ReplayingNotifications(ReplayFeed& feed) : feed_(feed) {}

    void registerChannel(const NotificationChannel&) override {}
    std::int32_t sendNotification(const Notification&, std::string_view) override {
        if (feed_.ended()) return ++largest_;
        const nlohmann::json id = feed_.take(kNotifications, "a notification's id");
        if (!id.is_number_integer()) feed_.mismatch(kNotifications, "holds a malformed id " + id.dump());
        largest_ = std::max(largest_, id.get<std::int32_t>());
        return id.get<std::int32_t>();
    }
    void cancelNotification(std::int32_t) override {}

private:
    ReplayFeed& feed_;
    std::int32_t largest_ = 0;
};

} // namespace glim::replay
