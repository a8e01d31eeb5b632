/*
 * Turns an outgoing notification into one blocking Notify call over sd-bus. send() first has
 * connect() open the bus if there is none, then resolves the icons, escapes the body, builds the
 * message argument by argument and waits for the reply. The connection in bus_ is reused by later
 * sends; it is dropped only when a failed call leaves it closed, or on destruction. Nothing here
 * locks, so calls to send() must not overlap.
 */
#include "backends/desktop/DbusNotificationSender.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace glim {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// The freedesktop urgency levels: low 0, normal 1, critical 2. Critical ones stay on screen
// until dismissed, which no reminder of a game deserves.
std::uint8_t urgencyOf(NotificationImportance importance) {
    switch (importance) {
    case NotificationImportance::None:
    case NotificationImportance::Low: return 0;
    case NotificationImportance::Default:
    case NotificationImportance::High: return 1;
    }
    // Reached only by a value outside the enumerators, which counts as normal.
    return 1;
}

// Percent-encodes everything but unreserved characters and the path separator.
std::string fileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15. A space (0x20) becomes %20,
    // and a two-byte UTF-8 letter such as C3 A9 becomes %C3%A9.
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

// sd-bus reports failure as a negated errno, so the sign is turned back before the lookup.
std::string describe(int negativeErrno) { return std::generic_category().message(-negativeErrno); }

// Frees an sd-bus message at the end of a scope.
struct MessageRef {
    sd_bus_message* message = nullptr;
    ~MessageRef() { sd_bus_message_unref(message); }
};

} // namespace

DbusNotificationSender::DbusNotificationSender(std::filesystem::path iconFolder, std::string busAddress)
    : iconFolder_(std::move(iconFolder)), busAddress_(std::move(busAddress)) {}

DbusNotificationSender::~DbusNotificationSender() { disconnect(); }

void DbusNotificationSender::disconnect() {
    if (bus_) sd_bus_flush_close_unref(bus_);
    // Null is what tells connect() to open a new bus, and it makes a second disconnect() do
    // nothing.
    bus_ = nullptr;
}

Result<void> DbusNotificationSender::connect() {
    if (bus_) return {};
    int r = 0;
    if (busAddress_.empty()) {
        r = sd_bus_open_user(&bus_);
    } else {
        r = sd_bus_new(&bus_);
        if (r >= 0) r = sd_bus_set_address(bus_, busAddress_.c_str());
        // Marks the peer as a message bus, so that starting the connection sends the Hello a bus
        // expects before other calls.
        if (r >= 0) r = sd_bus_set_bus_client(bus_, 1);
        if (r >= 0) r = sd_bus_start(bus_);
    }
    if (r < 0) {
        // A step may fail after bus_ was made; left set, it would pass for an open connection at
        // the next send.
        if (bus_) sd_bus_unref(bus_);
        bus_ = nullptr;
        return fail("no session bus (" + describe(r) + ")");
    }
    // sd-bus counts in microseconds: 2000 ms becomes 2,000,000.
    sd_bus_set_method_call_timeout(bus_, static_cast<std::uint64_t>(kCallTimeout.count()) * 1000u);
    return {};
}

std::string DbusNotificationSender::iconReference(const std::string& name) const {
    // A name is only ever one file in the folder: nothing that climbs out of it.
    const bool plainName = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    if (plainName) {
        std::error_code ec;
        // A file URI needs an absolute path. The error_code overloads turn a file system error
        // into the fallback below instead of an exception.
        const std::filesystem::path file = std::filesystem::absolute(iconFolder_ / (name + ".svg"), ec);
        if (!ec && std::filesystem::is_regular_file(file, ec)) return fileUri(file.lexically_normal());
    }
    return name;
}

std::string DbusNotificationSender::escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersands of added entities are not escaped again: "a<b &
    // c" gives "a&lt;b &amp; c".
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

Result<void> DbusNotificationSender::send(const OutgoingNotification& notification) {
    if (auto connected = connect(); !connected) return connected;

    MessageRef call;
    const std::string appIcon = notification.smallIcon ? iconReference(*notification.smallIcon) : std::string();
    const std::string body = escapeMarkup(notification.text);
    // From here on r carries the first failure past the remaining steps to the single check below.
    // The arguments must follow Notify's signature, susssasa{sv}i, in order.
    int r = sd_bus_message_new_method_call(bus_, &call.message, kService, kPath, kService, "Notify");
    if (r >= 0)
        r = sd_bus_message_append(call.message, "susss", std::string(kAppName).c_str(), 0u, appIcon.c_str(),
                                  notification.title.c_str(), body.c_str());
    // An empty list of actions: the count is 0, so no strings follow.
    if (r >= 0) r = sd_bus_message_append(call.message, "as", 0);
    if (r >= 0) r = sd_bus_message_open_container(call.message, 'a', "{sv}");
    if (r >= 0 && notification.largeIcon) {
        const std::string image = iconReference(*notification.largeIcon);
        r = sd_bus_message_append(call.message, "{sv}", "image-path", "s", image.c_str());
    }
    if (r >= 0) r = sd_bus_message_append(call.message, "{sv}", "urgency", "y", urgencyOf(notification.importance));
    if (r >= 0) r = sd_bus_message_close_container(call.message);
    if (r >= 0) r = sd_bus_message_append(call.message, "i", -1);
    if (r < 0) return fail("cannot build the notification (" + describe(r) + ")");

    sd_bus_error error = SD_BUS_ERROR_NULL;
    MessageRef reply;
    // A timeout of 0 means the bus's own, which connect() set to kCallTimeout.
    r = sd_bus_call(bus_, call.message, 0, &error, &reply.message);
    if (r >= 0) {
        sd_bus_error_free(&error);
        return {};
    }
    // Copied into a string before the error, which owns the name and message, is freed.
    std::string why = sd_bus_error_is_set(&error) ? std::string(error.name) + ": " + (error.message ? error.message : "")
                                                  : describe(r);
    sd_bus_error_free(&error);
    // A broken connection is opened afresh next time; an answer from the bus keeps it.
    if (!sd_bus_is_open(bus_)) disconnect();
    return fail("the notification service did not take it (" + why + ")");
}

} // namespace glim
