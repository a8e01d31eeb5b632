// Desktop notifications with a stand-in for the desktop: when a notification is due, what is
// shown and removed, what stays when there is no service, and how a UTC and a local fire time
// become one moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "backends/desktop/DesktopNotifications.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/FakeDeviceClock.h"
#include "platform/Log.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// The fake clock starts here, at midnight UTC, and the due times in most tests are offsets from
// it.
const DateTime kNow = DateTime::fromDate(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// Takes every notification, or refuses all of them with a reason; safe to use from the
// background thread.
class FakeSender final : public NotificationSender {
public:
    // Counts the attempt before deciding, so a test can tell a refused notification from one that
    // was never tried. An accepted one is recorded and wakes waitForShown.
    Result<void> send(const OutgoingNotification& notification) override {
        std::lock_guard lock(mutex);
        ++attempts;
        if (!refusal.empty()) return fail(refusal);
        shown.push_back(notification);
        arrived.notify_all();
        return {};
    }
    // The predicate is checked before sleeping, so a notification that arrived before the call
    // still counts. Returns false if fewer than count have been shown after 20 seconds.
    bool waitForShown(std::size_t count) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(20), [&] { return shown.size() >= count; });
    }

    // Guards shown, refusal and attempts once background delivery runs. Tests that call deliverDue
    // themselves stay on one thread and read the fields without it.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<OutgoingNotification> shown;
    // Empty means accept; any other text is returned as the failure.
    std::string refusal;
    int attempts = 0;
};

Notification notification(std::string title, DateTime fireTime) {
    return {std::move(title), "text", std::nullopt, fireTime, std::nullopt};
}

std::size_t warnings(const MemoryLogSink& log) {
    std::size_t count = 0;
    // The comparison adds 1 for a warning and 0 for any other level.
    for (const auto& line : log.lines) count += line.level == LogLevel::Warning;
    return count;
}

// Runs DesktopNotifications against a real save in a temporary folder, with a fake clock and a
// fake sender. Calling open() partway through a test plays a restart: the save and the clock carry
// over, while the sender and everything held only in memory start anew.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    DesktopNotificationsTest() {
        std::string pattern = (fs::temp_directory_path() / "glim-desktop-notify-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, which then
        // holds the folder's real name.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        open();
    }
    ~DesktopNotificationsTest() override {
        // The schedule works on the database owned by prefs, so notifications must go first; the
        // folder is removed once both are closed.
        notifications.reset();
        prefs.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    [[nodiscard]] fs::path save() const { return root / "save.db"; }
    // Opens the save again, as the next run of the game does.
    void open() {
        notifications.reset();
        prefs.reset();
        auto opened = SqlitePrefs::open(save());
        if (!opened) std::abort();
        prefs = std::move(opened).value();
        auto owned = std::make_unique<FakeSender>();
        // Ownership moves to notifications on the next statement. This pointer stays good only
        // until the next open(), which destroys the sender and its record of what was shown.
        sender = owned.get();
        notifications = std::make_unique<DesktopNotifications>(NotificationSchedule::open(prefs->database()),
                                                               std::move(owned), clock);
    }
    [[nodiscard]] std::vector<std::string> titlesPending() const {
        std::vector<std::string> titles;
        for (const ScheduleEntry& e : notifications->pending()) titles.push_back(e.notification.title);
        return titles;
    }
    // Takes no lock itself: while the delivery thread runs, the caller must hold the sender's
    // mutex.
    [[nodiscard]] std::vector<std::string> titlesShown() const {
        std::vector<std::string> titles;
        for (const OutgoingNotification& n : sender->shown) titles.push_back(n.title);
        return titles;
    }

    fs::path root;
    FakeDeviceClock clock{kNow};
    FakeSender* sender = nullptr;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<DesktopNotifications> notifications;
};

TEST_F(DesktopNotificationsTest, DueOnesAreShownEarliestFirstAndLeaveTheSchedule) {
    clock.setUtcOffset(TimeSpan::fromHours(2));
    notifications->registerChannel({"channel_id", "Default Channel", "Generic notifications", NotificationImportance::High});
    // Local 04:00 at +02:00 is 02:00 UTC, after the UTC one at 01:00 though it was sent first.
    const auto local = notifications->sendNotification(
        notification("local", DateTime::fromDate(2026, 1, 1, 4, 0, 0, 0, DateTimeKind::Local)), "channel_id");
    notifications->sendNotification(notification("utc", kNow.addHours(1)), "channel_id");
    notifications->sendNotification(notification("later", kNow.addHours(3)), "other");
    EXPECT_EQ(local, 1);

    // One minute before the earliest is due, nothing is sent and the schedule is left as it was.
    EXPECT_EQ(notifications->deliverDue(kNow.addMinutes(59)), 0u);
    EXPECT_EQ(sender->attempts, 0);
    EXPECT_EQ(notifications->nextDelivery(), kNow.addHours(1));

    // At 02:00 UTC the entries due at 01:00 and exactly at 02:00 both go, so a due time equal to
    // now counts as due.
    EXPECT_EQ(notifications->deliverDue(kNow.addHours(2)), 2u);
    EXPECT_EQ(titlesShown(), (std::vector<std::string>{"utc", "local"}));
    EXPECT_EQ(sender->shown[0].importance, NotificationImportance::High);
    // A channel never registered gets the service's default.
    EXPECT_EQ(notifications->deliverDue(kNow.addHours(3)), 1u);
    EXPECT_EQ(sender->shown[2].importance, NotificationImportance::Default);
    EXPECT_FALSE(notifications->nextDelivery());

    open();
    EXPECT_TRUE(notifications->pending().empty());
    // Ids 1 to 3 were given out before the restart. The next is 4 although the schedule is empty,
    // so an id is not used again after delivery.
    EXPECT_EQ(notifications->sendNotification(notification("next run", kNow), "channel_id"), 4);
}

// Turned off on the settings screen: what comes due leaves the schedule unshown; turned on
// again, the next ones show.
TEST_F(DesktopNotificationsTest, MutedOnesLeaveTheScheduleUnshown) {
    notifications->sendNotification(notification("while off", kNow.addHours(1)), "channel_id");
    notifications->sendNotification(notification("after", kNow.addHours(3)), "channel_id");
    notifications->setMuted(true);
    // The count covers only what was shown, so the muted entry adds nothing to it even though it
    // leaves the schedule.
    EXPECT_EQ(notifications->deliverDue(kNow.addHours(2)), 0u);
    EXPECT_EQ(sender->attempts, 0);
    EXPECT_EQ(titlesPending(), (std::vector<std::string>{"after"}));
    notifications->setMuted(false);
    EXPECT_EQ(notifications->deliverDue(kNow.addHours(4)), 1u);
    EXPECT_EQ(titlesShown(), (std::vector<std::string>{"after"}));
}

TEST_F(DesktopNotificationsTest, ScheduleAndCancelSurviveARestart) {
    const auto first = notifications->sendNotification(notification("first", kNow.addDays(2)), "reminder2");
    const auto second = notifications->sendNotification(notification("second", kNow.addDays(4)), "reminder4");
    notifications->cancelNotification(first);
    // Cancelling the same id twice, or an id never given out, does nothing and leaves the other
    // entry alone.
    notifications->cancelNotification(first);
    notifications->cancelNotification(12345);
    open();
    EXPECT_EQ(titlesPending(), (std::vector<std::string>{"second"}));
    notifications->cancelNotification(second);
    open();
    EXPECT_TRUE(notifications->pending().empty());
    // Five days on, both original times have passed, so a cancelled entry that had survived the
    // restarts would show here.
    EXPECT_EQ(notifications->deliverDue(kNow.addDays(5)), 0u);
    EXPECT_EQ(sender->attempts, 0);
}

TEST_F(DesktopNotificationsTest, NoServiceKeepsThemWithOneWarningAndTriesAgainLater) {
    MemoryLogSink log;
    ScopedLogSink installed(&log);
    sender->refusal = "no session bus";
    notifications->sendNotification(notification("a", kNow), "channel_id");
    notifications->sendNotification(notification("b", kNow), "channel_id");

    EXPECT_EQ(notifications->deliverDue(kNow), 0u);
    EXPECT_EQ(sender->attempts, 1);  // stops at the first failure
    EXPECT_EQ(warnings(log), 1u);
    EXPECT_TRUE(log.contains("no session bus"));
    // Both entries are already due, so the next delivery is the retry time, not a due time.
    EXPECT_EQ(notifications->nextDelivery(), kNow.addSeconds(static_cast<double>(DesktopNotifications::kRetryAfter.count())));

    // Not before the retry time, and then without another warning.
    EXPECT_EQ(notifications->deliverDue(kNow.addSeconds(59)), 0u);
    EXPECT_EQ(sender->attempts, 1);
    // The retry falls due at exactly 60 seconds: at 59 the sender was not called, and now it is
    // tried a second time.
    EXPECT_EQ(notifications->deliverDue(kNow.addSeconds(60)), 0u);
    EXPECT_EQ(sender->attempts, 2);
    EXPECT_EQ(warnings(log), 1u);

    // Kept for a later run.
    open();
    EXPECT_EQ(titlesPending(), (std::vector<std::string>{"a", "b"}));
    // The reopened fixture has a new sender with no refusal set, so both entries that were kept
    // are delivered.
    EXPECT_EQ(notifications->deliverDue(kNow.addMinutes(5)), 2u);
    EXPECT_TRUE(notifications->pending().empty());
}

// Checks the conversion both directly and through the schedule. A UTC time is taken as it is; a
// local or unspecified one has the zone's offset subtracted, so 12:00 at +02:00 is 10:00 UTC, and
// 12:00 at -05:30 is 17:30 UTC.
TEST_F(DesktopNotificationsTest, FireTimesBecomeOneMoment) {
    struct Case {
        const char* what;
        DateTime fireTime;
        TimeSpan offset;
        DateTime moment;
    };
    const DateTime wall = DateTime::fromDate(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Local);
    const DateTime daily = DateTime::fromDate(2024, 6, 11, 6, 13, 20, 0, DateTimeKind::Utc);
    // Relabels the same clock reading as UTC without shifting it, so the cases below can apply the
    // offset by hand.
    const auto utc = [](DateTime t) { return t.withKind(DateTimeKind::Utc); };
    const Case cases[] = {
        {"UTC, zone ahead", daily, TimeSpan::fromHours(5), daily},
        {"UTC, zone behind", daily, -TimeSpan::fromHours(8), daily},
        {"local, zone on UTC", wall, TimeSpan::zero(), utc(wall)},
        {"local, zone ahead", wall, TimeSpan::fromHours(2), utc(wall).addHours(-2)},
        {"local, zone behind by a half hour", wall, -TimeSpan::fromMinutes(330), utc(wall).addMinutes(330)},
        {"unspecified is local", wall.withKind(DateTimeKind::Unspecified), TimeSpan::fromHours(1),
         utc(wall).addHours(-1)},
        {"local, across midnight", DateTime::fromDate(2026, 1, 1, 1, 30, 0, 0, DateTimeKind::Local),
         TimeSpan::fromHours(3), DateTime::fromDate(2025, 12, 31, 22, 30, 0, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.setUtcOffset(c.offset);
        EXPECT_EQ(DesktopNotifications::dueUnixMilliseconds(c.fireTime, clock), c.moment.toUnixMilliseconds());
        const auto id = notifications->sendNotification(notification(c.what, c.fireTime), "channel_id");
        // Fixed when scheduled: moving to another zone afterwards changes nothing.
        clock.setUtcOffset(c.offset + TimeSpan::fromHours(1));
        EXPECT_EQ(notifications->pending().back().dueUnixMs, c.moment.toUnixMilliseconds());
        // Empties the schedule again, so that pending().back() is the entry of the current case.
        notifications->cancelNotification(id);
    }
}

TEST_F(DesktopNotificationsTest, ListingShowsIdsChannelsTitlesAndFireTimes) {
    Notification full{"Full Mana", "Your mana bar is full. Play and earn more coin!", "icon_0",
                      DateTime::fromDate(2026, 1, 1, 1, 0, 0, 0, DateTimeKind::Local), "icon_1"};
    // Uses up id 1 and cancels it, so the listing below starts at 2.
    notifications->sendNotification(notification("gone", kNow), "channel_id");
    notifications->cancelNotification(1);
    notifications->sendNotification(full, "channel_id");
    notifications->sendNotification(notification("Free daily gift", kNow.addDays(1)), "dailyNotification");
    open();
    // The lines are read after a restart, so they show what the save keeps. The local time is
    // listed without a Z and the UTC one with it, and icons that were not given are left out of
    // the JSON.
    EXPECT_EQ(notifications->lines(),
              (std::vector<std::string>{
                  R"(2 2026-01-01T01:00:00.000 channel_id {"title":"Full Mana","text":"Your mana bar is full. Play and earn more coin!","smallIcon":"icon_0","largeIcon":"icon_1"})",
                  R"(3 2026-01-02T00:00:00.000Z dailyNotification {"title":"Free daily gift","text":"text"})"}));
}

TEST_F(DesktopNotificationsTest, BackgroundDeliveryShowsWhatComesDue) {
    // The clock is not moved while the thread runs: it only reads it.
    notifications->sendNotification(notification("overdue", kNow.addMinutes(-5)), "channel_id");
    // Gives the thread a distant time to sleep towards once the overdue one is shown, so the later
    // arrival has to wake it.
    notifications->sendNotification(notification("far off", kNow.addDays(2)), "channel_id");
    notifications->startBackgroundDelivery();
    ASSERT_TRUE(sender->waitForShown(1));
    // Scheduled while the thread sleeps towards the far one.
    notifications->sendNotification(notification("due now", kNow), "channel_id");
    ASSERT_TRUE(sender->waitForShown(2));
    {
        // The delivery thread writes the list that titlesShown reads, so the lock is held for the
        // comparison.
        std::lock_guard lock(sender->mutex);
        EXPECT_EQ(titlesShown(), (std::vector<std::string>{"overdue", "due now"}));
    }
    // Removal follows the show under the schedule's lock; wait for it the same way.
    for (int i = 0; i < 2000 && notifications->pending().size() > 1; ++i) {
        // The frames go on meanwhile, each committing the save.
        EXPECT_TRUE(prefs->flush());
        // With up to 2000 rounds of 10 ms, the removal has about 20 seconds to happen before the
        // check below fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(titlesPending(), (std::vector<std::string>{"far off"}));
    // The removals made on the delivery thread reach the file with the frames' commits.
    ASSERT_TRUE(prefs->flush());
    // Opens the save a second time while the first is still open. SQLite shows a separate
    // connection only committed changes, so finding one entry proves that the removals were
    // committed and not just visible in memory.
    auto nextStart = SqlitePrefs::open(save());
    ASSERT_TRUE(nextStart);
    EXPECT_EQ(NotificationSchedule::open(nextStart.value()->database())->entries().size(), 1u);
}

} // namespace
} // namespace glim
