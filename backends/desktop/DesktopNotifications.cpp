/*
 * Keeps scheduled notifications and hands those that come due to the sender. Scheduling and
 * cancelling change the schedule under mutex_, then call changed() to wake the background thread,
 * which works out its next moment afresh. deliverDue() copies what is due under mutex_, sends it
 * without that lock, and takes it again to remove what was shown or to set a retry time. Where
 * both locks are held, delivering_ is taken before mutex_, and new code must keep that order.
 */
#include "backends/desktop/DesktopNotifications.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/UtcOffsetSource.h"
#include "platform/DeviceClock.h"
#include "platform/Log.h"
#include "platform/MemoryNotifications.h"

namespace glim {
namespace {

constexpr std::string_view kTag = "notifications";

} // namespace

DesktopNotifications::DesktopNotifications(std::unique_ptr<NotificationSchedule> schedule,
                                           std::unique_ptr<NotificationSender> sender, const DeviceClock& clock)
    : schedule_(std::move(schedule)), sender_(std::move(sender)), clock_(&clock) {}

DesktopNotifications::~DesktopNotifications() {
    {
        // Set under the lock, so the background thread cannot check its condition, miss the change
        // and then sleep through the wake-up.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (background_.joinable()) background_.join();
    // After the join, so the removals of a last background delivery are in this commit.
    flush();
}

void DesktopNotifications::flush() {
    // Not under mutex_: the schedule guards what the save's commit touches, so delivery never
    // waits for the save.
    schedule_->flush();
}

std::int64_t DesktopNotifications::dueUnixMilliseconds(DateTime fireTime, const UtcOffsetSource& zone) {
    if (fireTime.kind() == DateTimeKind::Utc) return fireTime.toUnixMilliseconds();
    // An unspecified kind is read as local here. With an offset of +2 hours, 12:00 local becomes
    // the instant 10:00 UTC.
    const DateTime local = fireTime.withKind(DateTimeKind::Local);
    return (local - zone.utcOffsetAtLocal(local)).toUnixMilliseconds();
}

void DesktopNotifications::registerChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    schedule_->registerChannel(channel);
}

std::int32_t DesktopNotifications::sendNotification(const Notification& notification, std::string_view channelId) {
    ScheduleEntry entry;
    entry.channelId = std::string(channelId);
    entry.notification = notification;
    entry.dueUnixMs = dueUnixMilliseconds(notification.fireTime, *clock_);
    std::int32_t id = -1;
    {
        std::lock_guard lock(mutex_);
        id = schedule_->add(std::move(entry));
    }
    // Called outside the block above because changed() locks mutex_ itself, and a std::mutex
    // cannot be locked twice by one thread.
    changed();
    return id;
}

void DesktopNotifications::cancelNotification(std::int32_t id) {
    {
        std::lock_guard lock(mutex_);
        if (!schedule_->remove(id)) return;
    }
    changed();
}

void DesktopNotifications::changed() {
    {
        std::lock_guard lock(mutex_);
        changed_ = true;
    }
    wake_.notify_all();
}

std::size_t DesktopNotifications::deliverDue(DateTime nowUtc) {
    std::lock_guard delivering(delivering_);
    const std::int64_t now = nowUtc.toUnixMilliseconds();
    std::vector<std::pair<std::int32_t, OutgoingNotification>> due;
    {
        std::lock_guard lock(mutex_);
        if (retryAtMs_ && now < *retryAtMs_) return 0;
        // These pointers lead into the schedule and hold only while mutex_ does, so the loop below
        // copies what the sender needs.
        std::vector<const ScheduleEntry*> ready;
        for (const ScheduleEntry& entry : schedule_->entries())
            if (entry.dueUnixMs <= now) ready.push_back(&entry);
        // Stable, so notifications due at the same millisecond keep the schedule's order.
        std::stable_sort(ready.begin(), ready.end(),
                         [](const ScheduleEntry* a, const ScheduleEntry* b) { return a->dueUnixMs < b->dueUnixMs; });
        for (const ScheduleEntry* entry : ready) {
            const Notification& n = entry->notification;
            const NotificationChannel* channel = schedule_->channel(entry->channelId);
            due.push_back({entry->id, {n.title, n.text, n.smallIcon, n.largeIcon,
                                       channel ? channel->importance : NotificationImportance::Default}});
        }
    }

    std::size_t shown = 0;
    // Muted notifications are removed without reaching the sender, so unmuting later does not
    // bring them back.
    if (muted_) {
        std::lock_guard lock(mutex_);
        for (const auto& [id, outgoing] : due) schedule_->remove(id);
        return 0;
    }
    for (const auto& [id, outgoing] : due) {
        // Sent without mutex_, so the main thread can schedule or cancel meanwhile.
        const Result<void> sent = sender_->send(outgoing);
        std::lock_guard lock(mutex_);
        if (sent) {
            // Cancelled while it was being shown: then it is already gone. The save learns of
            // it at its next commit, on the main thread.
            schedule_->remove(id);
            ++shown;
            retryAtMs_.reset();
            continue;
        }
        // Counted from the caller's time: a failure at 1,000,000 ms holds delivery back until
        // 1,060,000. The rest of this batch stays scheduled too.
        retryAtMs_ = now + std::chrono::milliseconds(kRetryAfter).count();
        const std::string message = "cannot show notifications: " + sent.error() +
                                    "; they stay scheduled and are tried again later";
        if (!failureReported_) Log::warning(kTag, message);
        else Log::debug(kTag, message);
        failureReported_ = true;
        break;
    }
    return shown;
}

// The caller must hold mutex_. With the earliest due at 5,000 ms and a retry at 60,000 the answer
// is 60,000; with the earliest due at 90,000 it stays 90,000.
std::optional<std::int64_t> DesktopNotifications::nextDeliveryMs() const {
    std::optional<std::int64_t> earliest;
    for (const ScheduleEntry& entry : schedule_->entries())
        if (!earliest || entry.dueUnixMs < *earliest) earliest = entry.dueUnixMs;
    if (earliest && retryAtMs_ && *retryAtMs_ > *earliest) earliest = retryAtMs_;
    return earliest;
}

std::optional<DateTime> DesktopNotifications::nextDelivery() const {
    std::lock_guard lock(mutex_);
    const auto next = nextDeliveryMs();
    if (!next) return std::nullopt;
    return DateTime::fromUnixMilliseconds(*next);
}

void DesktopNotifications::startBackgroundDelivery() {
    // A second thread is never started: assigning over a joinable std::thread would end the
    // program.
    if (background_.joinable()) return;
    background_ = std::thread([this] { runBackground(); });
}

void DesktopNotifications::runBackground() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const auto next = nextDeliveryMs();
        const std::int64_t now = clock_->nowUtc().toUnixMilliseconds();
        if (next && *next <= now) {
            // deliverDue() locks mutex_ itself. After a failure the retry time moves the next
            // moment ahead, so this loop does not spin.
            lock.unlock();
            deliverDue(clock_->nowUtc());
            lock.lock();
            continue;
        }
        // Cleared under the same lock that next was computed under, so no change is lost: a later
        // one sets it again and ends the wait.
        changed_ = false;
        const auto woken = [this] { return stop_ || changed_; };
        if (next) {
            // Something due in 90 seconds is waited for in steps of at most 30, with the clock
            // read again after each.
            const auto wait = std::min<std::chrono::milliseconds>(std::chrono::milliseconds(*next - now), kLongestSleep);
            wake_.wait_for(lock, wait, woken);
        } else {
            wake_.wait(lock, woken);
        }
    }
}

std::vector<std::string> DesktopNotifications::lines() const {
    std::vector<std::string> out;
    // pending() returns its own copy, so the lines are formatted without holding mutex_.
    for (const ScheduleEntry& entry : pending())
        out.push_back(MemoryNotifications::line({entry.id, entry.channelId, entry.notification}));
    return out;
}

std::vector<ScheduleEntry> DesktopNotifications::pending() const {
    std::lock_guard lock(mutex_);
    return schedule_->entries();
}

std::vector<NotificationChannel> DesktopNotifications::channels() const {
    std::lock_guard lock(mutex_);
    return schedule_->channels();
}

} // namespace glim
