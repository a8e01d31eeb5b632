#pragma once
// Shows notifications through the desktop's notification service: one Notify call to
// org.freedesktop.Notifications on the session bus (sd-bus), as
//   app_name "Glimmerhold", app_icon the small icon, summary the title, body the text,
//   hints "image-path" (the large icon) and "urgency" (from the channel's importance),
//   expire_timeout -1 (the service's default).
// An icon name is looked up as <icon folder>/<name>.svg and passed as a file:// URI; a name
// with no such file is passed as it is, for the icon theme. The body is escaped, since
// services may read it as markup.
//
// The call waits at most kCallTimeout for the service's answer; a service that does not answer
// in that time counts as no service. The connection is kept between calls and opened again
// after it breaks.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "backends/desktop/NotificationSender.h"

struct sd_bus;

namespace glim {

class DbusNotificationSender final : public NotificationSender {
public:
    static constexpr std::chrono::milliseconds kCallTimeout{2000};
    static constexpr std::string_view kAppName = "Glimmerhold";

    // An empty busAddress means the user's session bus ($DBUS_SESSION_BUS_ADDRESS, else
    // $XDG_RUNTIME_DIR/bus).
    explicit DbusNotificationSender(std::filesystem::path iconFolder, std::string busAddress = {});
    ~DbusNotificationSender() override;
    DbusNotificationSender(const DbusNotificationSender&) = delete;
    DbusNotificationSender& operator=(const DbusNotificationSender&) = delete;

    Result<void> send(const OutgoingNotification& notification) override;

    // What the service is given for an icon name.
    [[nodiscard]] std::string iconReference(const std::string& name) const;
    // &, < and > as entities.
    [[nodiscard]] static std::string escapeMarkup(std::string_view text);

private:
    Result<void> connect();
    void disconnect();

    std::filesystem::path iconFolder_;
    std::string busAddress_;
    sd_bus* bus_ = nullptr;
};

} // namespace glim
