// The desktop notifications as a spin uses them: the mana-full one cancelled and scheduled
// again and the save's commit that writes both, and the check for due ones when nothing is due.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/desktop/DesktopNotifications.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/FakeDeviceClock.h"

namespace {

using namespace glim;

// Refuses every notification, so a benchmark can never put one on the desktop.
class NeverSender final : public NotificationSender {
public:
    Result<void> send(const OutgoingNotification&) override { return fail("not in a benchmark"); }
};

// Builds a save in its own temporary folder, with 80 keys and 18 pending reminders already
// written, so the timed loops work on filled tables. A setup step that fails aborts, since timings
// without it would mean nothing.
class TempSchedule {
public:
    TempSchedule() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glim-bench-notify-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why it gets a mutable string;
        // afterwards pattern holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        auto prefs = SqlitePrefs::open(root_ / "save.db");
        if (!prefs) std::abort();
        prefs_ = std::move(prefs).value();
        for (int i = 0; i < 80; ++i) prefs_->setInt("key" + std::to_string(i), i);
        if (!prefs_->flush()) std::abort();
        // The schedule is opened on the database of prefs_, so both use one save and prefs_ has to
        // outlive notifications_.
        notifications_ = std::make_unique<DesktopNotifications>(NotificationSchedule::open(prefs_->database()),
                                                                std::make_unique<NeverSender>(), clock_);
        // The first launch's reminders, as a player's schedule holds them.
        for (int days : {2, 4, 7, 14, 21, 28, 45, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 365})
            notifications_->sendNotification({"Free coins and offerings", "Available now", std::nullopt,
                                              clock_.nowLocal().addDays(days), std::nullopt},
                                             "reminder" + std::to_string(days));
        // Writes the reminders during setup, so their cost does not fall into the first timed
        // pass.
        notifications_->flush();
    }
    ~TempSchedule() {
        // The order matters: the notifications go before the prefs whose database they use, and
        // both go before the folder is removed. The error_code overload keeps a failed removal
        // from throwing out of the destructor.
        notifications_.reset();
        prefs_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    DesktopNotifications& notifications() { return *notifications_; }
    FakeDeviceClock& clock() { return clock_; }
    SqlitePrefs& prefs() { return *prefs_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<SqlitePrefs> prefs_;
    FakeDeviceClock clock_;
    std::unique_ptr<DesktopNotifications> notifications_;
};

void BM_NotificationsSpinReplacesManaFull(benchmark::State& state) {
    TempSchedule schedule;
    const NotificationChannel channel{"channel_id", "Default Channel", "Generic notifications",
                                      NotificationImportance::High};
    // Built once outside the loop, so the date arithmetic is not timed. Three hours ahead, it is
    // not due during the run.
    const Notification full{"Full Mana", "Your mana bar is full. Play and earn more coin!", "icon_0",
                            schedule.clock().nowLocal().addHours(3), "icon_1"};
    // -1 stands for nothing scheduled yet. Only the first pass skips the cancel; each later one
    // replaces the notification of the pass before, so the schedule does not grow.
    std::int32_t id = -1;
    for (auto _ : state) {
        if (id != -1) schedule.notifications().cancelNotification(id);
        schedule.notifications().registerChannel(channel);
        id = schedule.notifications().sendNotification(full, "channel_id");
        schedule.notifications().flush();
    }
    benchmark::DoNotOptimize(id);
}
BENCHMARK(BM_NotificationsSpinReplacesManaFull);

// A spin's whole frame as the save sees it: 20 changed keys, the mana-full notification
// replaced and its id kept, and the end of the frame.
void BM_NotificationsFrameWithPrefsAndManaFull(benchmark::State& state) {
    TempSchedule schedule;
    const NotificationChannel channel{"channel_id", "Default Channel", "Generic notifications",
                                      NotificationImportance::High};
    const Notification full{"Full Mana", "Your mana bar is full. Play and earn more coin!", "icon_0",
                            schedule.clock().nowLocal().addHours(3), "icon_1"};
    std::vector<std::string> keys;
    // These are the first 20 of the 80 keys that TempSchedule wrote, so the loop updates existing
    // keys and adds none of them.
    for (int i = 0; i < 20; ++i) keys.push_back("key" + std::to_string(i));
    std::int32_t frame = 0;
    for (auto _ : state) {
        // A new number each pass makes the values differ from those of the pass before. With a
        // constant, later passes would set what is already there.
        ++frame;
        for (const auto& key : keys) schedule.prefs().setInt(key, frame);
        // Setup does not store this key, so the first pass gets the default -1 and cancels
        // nothing. Later passes find the id stored below.
        const std::int32_t old = schedule.prefs().getInt("lastSpinFullNotificationSentId", -1);
        if (old != -1) schedule.notifications().cancelNotification(old);
        schedule.notifications().registerChannel(channel);
        schedule.prefs().setInt("lastSpinFullNotificationSentId",
                                schedule.notifications().sendNotification(full, "channel_id"));
        // SkipWithError marks the run as failed but does not leave the loop body: the flush below
        // still runs, and the loop ends at its next check.
        if (!schedule.prefs().flush()) state.SkipWithError("flush failed");
        schedule.notifications().flush();
    }
}
BENCHMARK(BM_NotificationsFrameWithPrefsAndManaFull);

void BM_NotificationsCheckWithNothingDue(benchmark::State& state) {
    TempSchedule schedule;
    // Read once, so every pass asks about the same moment. The nearest reminder is two days ahead,
    // so only the search is measured and no delivery.
    const DateTime now = schedule.clock().nowUtc();
    for (auto _ : state) benchmark::DoNotOptimize(schedule.notifications().deliverDue(now));
}
BENCHMARK(BM_NotificationsCheckWithNothingDue);

} // namespace
