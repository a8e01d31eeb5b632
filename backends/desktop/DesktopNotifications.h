#pragma once
// Local notifications on the desktop. The schedule (pending notifications, channels, the next
// id) lives in the save's database through NotificationSchedule; a notification that comes due
// while the game runs is handed to the desktop's notification service and then removed from the
// schedule. When there is no service (no session bus, no notification daemon, a refusal) the
// first failure of the run is one warning, the schedule is kept, and delivery is tried again
// kRetryAfter later, without further warnings. A notification whose moment passed while the
// game was not running is shown at the first check after start.
//
// One moment for every fire time: a notification's fire time becomes, when it is scheduled,
// one instant in milliseconds since 1970 UTC:
//   - a UTC fire time (the daily gift, timed on the game clock) is that instant as it is;
//   - a local fire time (device time + a delay), or one of unspecified kind, is a wall-clock
//     time in the device's zone: the instant is local - (the zone's UTC offset at that local
//     time). A wall-clock time that a daylight-saving change skips or repeats gets one of the
//     two offsets on either side (the device clock's choice).
// The instant is fixed at scheduling: a later change of zone moves neither kind. The listing
// shows the fire time as it was given.
//
// Ids are positive and never given out twice, across restarts too: the next id is stored with
// the schedule, in the same transaction as each notification.
//
// Threads: the Notifications calls, lines(), nextDelivery() and flush() come from the main
// thread, which alone writes to the save: each change to the schedule goes into the save's
// commit at the end of the frame, with the frame's preferences. Delivery runs either on the
// caller of deliverDue() (tests, or a program that polls once a frame: cheap when nothing is
// due) or, after startBackgroundDelivery(), on a thread of its own that sleeps until the next
// moment, so the window loop can sleep too, a minimised game still shows its notifications, and
// the D-Bus call never blocks a frame. A delivered notification leaves the schedule at once and
// the file at the save's next commit.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/desktop/NotificationSchedule.h"
#include "backends/desktop/NotificationSender.h"
#include "platform/Notifications.h"

namespace glim {

class DeviceClock;
struct UtcOffsetSource;

class DesktopNotifications final : public Notifications {
public:
    static constexpr std::chrono::seconds kRetryAfter{60};
    // The background thread looks again at least this often, so a change of the wall clock (or
    // a suspended machine waking) delays a notification by no more than this.
    static constexpr std::chrono::seconds kLongestSleep{30};

    // The clock must outlive this object and, for background delivery, be safe to read from
    // another thread (the system clock is).
    DesktopNotifications(std::unique_ptr<NotificationSchedule> schedule, std::unique_ptr<NotificationSender> sender,
                         const DeviceClock& clock);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void registerChannel(const NotificationChannel& channel) override;
    // -1 only once every id has been given out.
    std::int32_t sendNotification(const Notification& notification, std::string_view channelId) override;
    void cancelNotification(std::int32_t id) override;

    // Shows every notification due at nowUtc, earliest first, removing each one shown; stops at
    // the first failure. Returns how many were shown.
    std::size_t deliverDue(DateTime nowUtc);
    // Turned off by the player: what comes due leaves the schedule unshown.
    void setMuted(bool muted) { muted_ = muted; }
    // When deliverDue next has work: the earliest due moment, or the retry time after a
    // failure when that is later. Kind UTC; none when nothing is scheduled.
    [[nodiscard]] std::optional<DateTime> nextDelivery() const;
    void startBackgroundDelivery();
    // Commits the save now (the schedule's changes, the removals of delivered notifications among
    // them, and every other part's). The preference store's flush at the end of a frame does the
    // same; until one of them, a crash shows a delivered notification once more at the next start.
    void flush();

    // The fire time as one instant, by the rule above, in milliseconds since 1970 UTC.
    [[nodiscard]] static std::int64_t dueUnixMilliseconds(DateTime fireTime, const UtcOffsetSource& zone);

    // The automation listing, in the format of MemoryNotifications, in id order.
    [[nodiscard]] std::vector<std::string> lines() const;
    [[nodiscard]] std::vector<ScheduleEntry> pending() const;
    [[nodiscard]] std::vector<NotificationChannel> channels() const;

private:
    [[nodiscard]] std::optional<std::int64_t> nextDeliveryMs() const;
    void changed();
    void runBackground();

    std::unique_ptr<NotificationSchedule> schedule_;
    std::unique_ptr<NotificationSender> sender_;
    const DeviceClock* clock_ = nullptr;

    // Guards the schedule and the fields below it.
    mutable std::mutex mutex_;
    std::optional<std::int64_t> retryAtMs_;
    bool failureReported_ = false;
    bool changed_ = false;
    bool stop_ = false;
    std::condition_variable wake_;
    // One delivery at a time, held across the sender's call (mutex_ is not, so scheduling never
    // waits for the desktop).
    std::mutex delivering_;
    std::atomic<bool> muted_{false};
    std::thread background_;
};

} // namespace glim
